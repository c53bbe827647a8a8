#include "init/shipped_menus.h"

namespace vtr {

void FillShippedMenus(SetupRecord& setup) { (void)setup; }

}  // namespace vtr
