#include "support/TestSupport.h"

#include "print/SheetPreview.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

namespace testsupport {

UiTestMode::UiTestMode()
{
    ui::SetBoxTestMode(true);
    ui::ClearBoxLog();
    ui::SetModalTestMode(true);
    ui::ClearModalLog();
    print::SetPreviewTestMode(true);
}

UiTestMode::~UiTestMode()
{
    ui::SetBoxTestMode(false);
    ui::SetModalTestMode(false);
    print::SetPreviewTestMode(false);
}

} // namespace testsupport
