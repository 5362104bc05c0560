#include "support/TestSupport.h"

#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

namespace testsupport {

UiTestMode::UiTestMode()
{
    ui::SetBoxTestMode(true);
    ui::ClearBoxLog();
    ui::SetModalTestMode(true);
    ui::ClearModalLog();
}

UiTestMode::~UiTestMode()
{
    ui::SetBoxTestMode(false);
    ui::SetModalTestMode(false);
}

} // namespace testsupport
