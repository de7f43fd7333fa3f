/*
 * Binds the core's character and key rules to edit boxes, combo boxes and grids, and swaps a box's
 * grey prompt in and out as focus moves. The decisions are made by core functions on plain
 * characters and strings; the code here only converts the text and applies the answers.
 */
#include "ui/entryrules.h"

#include "core/numbertext.h"

namespace tessora::ui {

void UseNumberForms(platform::EditBox* box) { box->SetCharMap(tessora::NumberInputChar); }

void UseNumberForms(platform::StringGrid* grid) {
  grid->SetCharMap(tessora::NumberInputChar);
  grid->Editor()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

void UseNumberKeys(platform::EditBox* box) {
  // The current text goes along because a point is judged by what is already there: after "3.5" a
  // second one breaks the one-point rule.
  box->SetKeyHook([](char32_t ch, const QString& text) {
    return tessora::NumberKeyFilter(ch, text.toStdString());
  });
  UseNumberForms(box);
  // The hints Qt's own number boxes give, for input methods that read them.
  box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

void UseDigitKeys(platform::EditBox* box) {
  box->SetKeyHook([](char32_t ch, const QString&) { return tessora::DigitKeyFilter(ch); });
  UseNumberForms(box);
  box->setInputMethodHints(Qt::ImhDigitsOnly);
}

void UseBlockKeys(platform::EditBox* box) {
  box->SetKeyHook([](char32_t ch, const QString&) { return tessora::BlockKeyFilter(ch); });
}

void UseBlockKeys(platform::ComboBox* box) {
  box->SetKeyHook([](char32_t ch, const QString&) { return tessora::BlockKeyFilter(ch); });
}

namespace {
void Apply(platform::EditBox* box, const std::optional<tessora::PromptChange>& change) {
  // No change means both text and colour stay as they are.
  if (!change) return;
  box->setText(QString::fromStdString(change->text));
  box->SetFontColor(change->grey ? kPromptGrey : kTextBlack);
}
}  // namespace

void AttachPrompt(platform::EditBox* box, const QString& prompt) {
  box->setText(prompt);
  box->SetFontColor(kPromptGrey);
  // The handlers keep their own copy, since they run long after the caller's prompt reference may
  // have ended.
  const std::string promptText = prompt.toStdString();
  QObject::connect(box, &platform::EditBox::entered, box, [box, promptText] {
    Apply(box, tessora::PromptTextEntry(box->text().toStdString(), promptText));
  });
  QObject::connect(box, &platform::EditBox::exited, box, [box, promptText] {
    Apply(box, tessora::PromptTextExit(box->text().toStdString(), promptText));
  });
}

}  // namespace tessora::ui
