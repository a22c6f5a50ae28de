/*
 * Builds the help text as one HTML string and shows it in a dialog. help_html walks the claim
 * fields, the MSA and CBSA wage areas and the return codes, so new rows in those tables appear
 * here without a change; the paragraphs about keys and about codes 60, 61 and 62 are fixed text
 * and must be kept in step by hand. The window builds its text once, in the constructor, and
 * open_in_front can then be called repeatedly.
 */
#include "platform/screen_qt/help_window.h"

#include <QDialogButtonBox>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/screen_qt/claim_fields.h"
#include "platform/screen_qt/wage_areas.h"
#include "records/return_codes.h"

namespace qn::screen_qt {
namespace {

// Table text is read as Latin-1 and escaped, so a "<" or "&" in it shows as a character instead of
// being taken as markup.
QString html(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())).toHtmlEscaped();
}

// The label without its Alt marker, and the Alt letter.
QString label_with_key(std::string_view mnemonic) {
  QString m = QString::fromLatin1(mnemonic.data(), static_cast<qsizetype>(mnemonic.size()));
  qsizetype amp = m.indexOf('&');
  // Without a marker, or with "&" as the last character, there is no key letter to show and the
  // text stands as it is. "&Name" would give "Name" followed by "(Alt+N)".
  if (amp < 0 || amp + 1 >= m.size()) return m.toHtmlEscaped();
  // The letter is taken before the marker is removed, while it still stands at amp + 1.
  QString key = m.mid(amp + 1, 1).toUpper();
  m.remove(amp, 1);
  return m.toHtmlEscaped() + " <small>(Alt+" + key + ")</small>";
}

QString area_list(std::span<const WageArea> areas) {
  QString out = "<table cellspacing='2'>";
  for (const WageArea& a : areas) {
    out += "<tr><td><b>" + html(a.code) + "</b></td><td>";
    if (a.rural) out += "rural area of state " + html(a.code);
    // The separator is needed only after the rural text; an area that is not rural starts directly
    // with its wage index years, and one with neither leaves the cell empty.
    if (!a.years.empty()) out += QString(a.rural ? "; " : "") + "wage index for " + html(a.years);
    out += "</td></tr>";
  }
  return out + "</table>";
}

}  // namespace

QString help_html() {
  QString h = "<h3>Claim fields</h3><table cellspacing='4'>";
  for (const ClaimField& entry : claim_fields())
    h += "<tr><td><b>" + label_with_key(entry.mnemonic) + "</b></td><td>" + html(entry.help) +
         "</td></tr>";
  h += "</table>"
       "<h3>Keys</h3><p>Enter in a field prices the claim; Enter on a button presses it. Alt with the "
       "underlined letter goes to a field or presses a button: Alt+P Price, Alt+R Print, Alt+H or F1 "
       "Help, Alt+X Exit. Escape closes this help.</p>"
       "<p>Print asks first when the figures on the form are not those of the claim as keyed (no "
       "claim priced yet, the last attempt failed, or a field changed since pricing).</p>"
       "<h3>Wage areas in the built tables</h3>"
       "<p>A code not listed here gives return code 60 (MSA) or 61 (CBSA) even when it is a real wage "
       "area; a CBSA listed without the claim's year gives 62.</p><h4>MSA codes</h4>";
  h += area_list(msa_wage_areas());
  h += "<h4>CBSA codes</h4>" + area_list(cbsa_wage_areas());
  h += "<h3>Return codes</h3><table cellspacing='4'>";
  for (const rtc::ReturnCode& code : rtc::table)
    h += "<tr><td><b>" + html(code.code) + "</b></td><td>" + html(code.meaning) + "</td></tr>";
  return h + "</table>";
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("help_window");
  setWindowTitle("Help - what each field takes");
  auto* v = new QVBoxLayout(this);
  text_ = new QTextBrowser(this);
  text_->setObjectName("help_text");
  text_->setAccessibleName("Help");
  text_->setHtml(help_html());
  v->addWidget(text_);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button has the reject role, so the box emits rejected, and closing takes the same
  // path as Escape.
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
  v->addWidget(close);
  QSize wanted(720, 560);
  // At most 85% of the usable screen in each direction: 1000 by 600 allows 850 by 510, so the
  // window becomes 720 by 510. Without a screen the wanted size stands.
  if (QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() * 0.85);
  resize(wanted);
}

// show() alone does nothing for a window that is already open behind the form, so it is also
// raised and activated before its text takes the focus.
void HelpWindow::open_in_front() {
  show();
  raise();
  activateWindow();
  text_->setFocus(Qt::OtherFocusReason);
}

}  // namespace qn::screen_qt
