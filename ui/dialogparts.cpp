#include "ui/dialogparts.h"

#include <QIcon>
#include <algorithm>

#include "core/valuefill.h"
#include "platform/fonts.h"
#include "ui/pitchtext.h"

namespace tessora::ui {

platform::Label* MakeTitle(QWidget* client, int width) {
  auto* title =
      new platform::Label(QStringLiteral("Tessora"), platform::Label::Sizing::Fixed, client);
  title->setObjectName(QStringLiteral("title"));
  title->setFont(platform::UiFont(platform::Face::HeiTi, 20));
  title->setAlignment(Qt::AlignCenter);
  title->setGeometry(0, 0, width, 20);
  return title;
}

QGroupBox* MakeGroup(const char* name, const QString& caption, QWidget* parent, QRect geometry,
                     const QFont& font) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(geometry);
  box->setFont(font);
  return box;
}

platform::Label* MakeLabel(const char* name, const QString& caption, QWidget* parent,
                           QPoint position, const QFont& font) {
  auto* label = new platform::Label(caption, platform::Label::Sizing::AutoSize, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->move(position);
  label->adjustSize();
  return label;
}

platform::Label* MakeLabel(const char* name, const QString& caption, QWidget* parent,
                           QRect geometry, const QFont& font) {
  // Drawn at the layouts' pitch, ASCII half a character wide, so the text fits as laid out.
  auto* label = new PitchLabel(caption, font, parent->palette().color(QPalette::WindowText), parent,
                               platform::Label::Sizing::Fixed);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  return label;
}

platform::EditBox* MakeEdit(const char* name, QWidget* parent, QRect geometry, const QFont& font) {
  auto* box = new platform::EditBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(geometry);
  box->setFont(font);
  return box;
}

platform::ComboBox* MakeCombo(const char* name, QWidget* parent, QRect geometry, const QFont& font,
                              const QStringList& entries) {
  auto* box = new platform::ComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setFont(font);
  box->addItems(entries);
  box->setCurrentIndex(-1);
  box->setGeometry(geometry);
  return box;
}

platform::BitmapButton* MakeButton(const char* name, const QString& caption, const char* picture,
                                   QWidget* parent, QRect geometry, const QFont& font) {
  auto* button = new platform::BitmapButton(caption, QIcon(QString::fromLatin1(picture)), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  button->setFont(font);
  return button;
}

void ApplyColumnChoices(const platform::ComboBox* table, platform::ComboBox* column) {
  const auto choice = ColumnChoices(table->Text().toStdString());
  if (!choice) return;
  column->clear();
  for (const std::string& name : choice->columns) column->addItem(QString::fromStdString(name));
  // An editable box makes its first entry current when it gets entries; the text decides.
  column->setCurrentIndex(-1);
  column->SetText(QString::fromStdString(choice->text));
}

bool OnlyZeros(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c == '0'; });
}

}  // namespace tessora::ui
