#pragma once
// A modal window of the tests that stands in for the alarm's message window.
#define IDD_TEST_WINDOW 9001
