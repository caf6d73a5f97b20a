#pragma once

#include <QIcon>

namespace quarnel {

// The date leaf with a large 1 above JAN, in every size the desktop asks for.
QIcon ProgramIcon();

}  // namespace quarnel
