#pragma once

namespace pictova {

// Names the organisation and the application, which places the settings in
// ~/.config/tamarek/Pictova.conf.
void nameApplication();

// Builds that named no organisation kept the settings in
// ~/.config/Unknown Organization/Pictova.conf. When the settings have no
// file of their own yet, they start from that file's values, once; the old
// file is left as it is.
void adoptEarlierSettings();

}  // namespace pictova
