#pragma once
// The one view of the main window: the list of alarms. It reads the document's
// alarm list and never owns alarms.

#include "framework/ViewBase.h"

class CMoravantisView : public CViewBase {
public:
    CMoravantisView();
    ~CMoravantisView() override;
};
