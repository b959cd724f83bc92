#pragma once

namespace brikkon {

// Results a dialog ends with (QDialog::exec returns them), given to it by
// the button that was clicked. mrOk equals QDialog::Accepted; the others
// are not QDialog's codes.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;

}  // namespace brikkon
