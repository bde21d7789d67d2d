#include "app/MoravantisView.h"

CMoravantisView::CMoravantisView() = default;

CMoravantisView::~CMoravantisView() = default;
