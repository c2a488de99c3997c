/*
 * Turns a TGridStyleSheet into Qt style sheet text. Each element becomes one rule that declares
 * only the colours and font it has, followed by fixed extra declarations. Rules for the view, its
 * items, header and corner button are scoped to the view's object name. The row indicator, filter
 * row and navigator are matched by the fixed object names those widgets give themselves.
 */
#include "GridStyle.h"

#include "GridStyleSheet.h"

namespace wv {
namespace {

QString Color(std::uint32_t rgb) {
  // Pads to six hex digits, so 0x0000FF becomes "#0000ff".
  return QString("#%1").arg(rgb, 6, 16, QChar('0'));
}

// The declarations of one element: its colours and its font, where the sheet names them.
QString Declarations(const TStyleElement& element) {
  QString text;
  if (element.Background)
    text += "background-color: " + Color(*element.Background) + "; ";
  if (element.TextColor)
    text += "color: " + Color(*element.TextColor) + "; ";
  if (element.Font)
    text += QString("font: %1%2pt \"%3\"; ")
                .arg(element.Font->Bold ? "bold " : "")
                .arg(element.Font->PointSize)
                .arg(QString::fromStdString(element.Font->Family));
  return text;
}

QString Rule(const QString& selector, const TStyleElement& element, const char* extra = "") {
  // Each declaration ends in "; ", so the extra text simply follows. An element with nothing set
  // yields a rule holding only the extra text.
  return QString("%1 { %2%3}\n").arg(selector, Declarations(element), extra);
}

} // namespace

QString GridQtStyleSheet(const TGridStyleSheet& s, const QString& viewName) {
  // The view's own background shows below the last row; the cells take the content's text.
  TStyleElement view = s.Background;
  view.TextColor = s.Content.TextColor;
  view.Font = s.Content.Font;
  TStyleElement inactive = s.Inactive;
  // An inactive selection with no text colour of its own takes Content's text colour.
  if (!inactive.TextColor)
    inactive.TextColor = s.Content.TextColor;
  const QString table = "#" + viewName;
  // Alternate rows get ContentOdd over the ContentEven of the plain ::item rule. Selected items
  // get Selection or the inactive element, depending on whether the view is active.
  return Rule(table, view, "gridline-color: #B8CDE4; ") +
         Rule(table + "::item", s.ContentEven, "padding: 0 1px; ") +
         Rule(table + "::item:alternate", s.ContentOdd) +
         Rule(table + "::item:selected:active", s.Selection) +
         Rule(table + "::item:selected:!active", inactive) +
         Rule(table + " QHeaderView::section:horizontal", s.Header,
              "border: 0; border-right: 1px solid #A4C4EB; padding: 2px 4px; ") +
         Rule(table + " QTableCornerButton::section", s.Indicator, "border: 0; ") +
         Rule("#RowIndicator::section", s.Indicator,
              "border: 0; border-bottom: 1px solid #8EB0DB; ") +
         Rule("#FilterRow QLineEdit", s.FilterBox, "border: 1px solid #B8CDE4; ") +
         Rule("#Navigator", s.Footer) + Rule("#Navigator QLabel", s.Footer);
}

} // namespace wv
