#pragma once

class QLineEdit;

namespace brikkon {

// File-name boxes never hold a double quote: a typed one never reaches the
// box, and text pasted or set from outside loses its quotes after each
// change, the cursor staying where it was.
void KeepQuotesOut(QLineEdit& edit);

}  // namespace brikkon
