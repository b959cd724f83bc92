#pragma once

#include <QIcon>

namespace brikkon {

// The program's icon in the sizes the desktop's icon theme gets, so that a
// small icon is a drawing of its own and not a blurred large one. Every
// size is decoded here, which costs more than a tenth of the start-up: the
// window takes it after its first paint.
QIcon ProgramIcon();

}  // namespace brikkon
