// Registration of the UI widget types.
#pragma once

namespace fh {

class Registry;

void registerUiTypes(Registry& r);

}  // namespace fh
