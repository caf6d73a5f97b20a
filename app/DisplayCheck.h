#pragma once

namespace quarnel {

// Whether Qt could reach a graphical display, judged from the environment before the
// application object is made, since Qt aborts when its windowing platform finds none.
bool DisplayReachable();

}  // namespace quarnel
