#include "platform/label.h"

namespace tessora::platform {

Label::Label(const QString& caption, Sizing sizing, QWidget* parent)
    : QLabel(caption, parent), sizing_(sizing) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setContentsMargins(0, 0, 0, 0);
  setMargin(0);
  setIndent(0);
  if (sizing_ == Sizing::AutoSize) adjustSize();
}

void Label::SetCaption(const QString& caption) {
  setText(caption);
  if (sizing_ == Sizing::AutoSize) adjustSize();
}

}  // namespace tessora::platform
