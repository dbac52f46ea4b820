// The palettes that QVGetSystemPalette hands out belong to the library.
#pragma once

namespace qv {

// Deletes every palette the library has made. Hosts hold them until the
// library is unloaded, so this is for process detach only.
void DeletePalettes();

}  // namespace qv
