#include <windows.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // No system error boxes: under Xvfb nobody would close them.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
