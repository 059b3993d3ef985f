/*
 * Registers the standard classes and then the program's own four components with the platform
 * library, handing over the class information that each component's StaticClass returns.
 */
#include "ProgramClasses.h"

#include "CTLHOOK/ControlHook.h"
#include "DROPDST/DropDst.h"
#include "ExtMemo/ExtMemo.h"
#include "ShineSpdBtn/ShineSpdBtn.h"
#include "StandardClasses.h"

void RegisterProgramClasses()
{
    platform::RegisterStandardClasses();
    platform::RegisterComponentClass(components::TControlHook::StaticClass());
    platform::RegisterComponentClass(components::TDropDst::StaticClass());
    platform::RegisterComponentClass(components::TExtMemo::StaticClass());
    platform::RegisterComponentClass(components::TShineSpeedButton::StaticClass());
}
