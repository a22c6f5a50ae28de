#include "platform/screen_qt/claim_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/screen_qt/claim_fields.h"
#include "platform/screen_qt/message_area.h"
#include "platform/screen_qt/result_fields.h"
#include "records/return_codes.h"
#include "records/screen_data_block.h"
#include "records/text.h"

namespace qn::screen_qt {
namespace {

QString latin1(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QLabel* caption(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLabel* heading(const QString& text, QWidget* parent) {
  QLabel* l = caption(text, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// The validator of a typed entry: what the user may key at all.
QValidator* validator_for(const ClaimField& entry, QObject* parent) {
  QString pattern;
  switch (entry.kind) {
    case EntryKind::measure: pattern = "[0-9]{0,3}(\\.[0-9]{0,2})?"; break;
    case EntryKind::digits: pattern = "[0-9]*"; break;
    case EntryKind::text: pattern = "[ -~]*"; break;
    case EntryKind::date:
    case EntryKind::choice: return nullptr;
  }
  return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

constexpr const char* note_style =
    "QLabel { background: #fff3c4; border: 1px solid #d9b84a; padding: 4px; }";

}  // namespace

ClaimWindow::ClaimWindow() {
  setObjectName("riderev");
  setWindowTitle("ESRD Composite Rate Pricer - PPS Payment");

  auto* top = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  body->addWidget(build_claim_panel(), 0);
  auto* right = new QVBoxLayout;
  right->addWidget(build_return_code_panel());
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("result_pages");
  tabs_->addTab(build_final_payment_page(), "PPS Final Payment");
  tabs_->addTab(build_calculations_page(), "Payment Calculations");
  right->addWidget(tabs_, 1);
  body->addLayout(right, 1);
  top->addLayout(body, 1);
  top->addWidget(build_message_area());

  auto* footer = new QHBoxLayout;
  period_ = caption("", this);
  period_->setObjectName("covered_period");
  version_ = caption("", this);
  version_->setObjectName("version");
  footer->addWidget(period_, 1);
  footer->addWidget(version_);
  top->addLayout(footer);
  top->addWidget(build_buttons());

  for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* enter = new QShortcut(QKeySequence(key), this);
    connect(enter, &QShortcut::activated, this, [this] { request("CLAIM"); });
  }

  // Tab order: the claim fields in the order of the table, then the buttons.
  QWidget* previous = nullptr;
  for (const Input& input : inputs_) {
    if (previous) setTabOrder(previous, widget_of(input));
    previous = widget_of(input);
  }
  for (const char* name : {"price", "print", "help", "exit"}) {
    auto* b = findChild<QPushButton*>(name);
    setTabOrder(previous, b);
    previous = b;
  }
  resize(1060, 640);
}

QWidget* ClaimWindow::widget_of(const Input& input) const {
  return input.line ? static_cast<QWidget*>(input.line) : static_cast<QWidget*>(input.choice);
}

QWidget* ClaimWindow::build_claim_panel() {
  auto* box = new QGroupBox("Claim Information", this);
  auto* outer = new QVBoxLayout(box);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  for (const ClaimField& entry : claim_fields()) {
    Input input{&entry, nullptr, nullptr, {}};
    QString name = latin1(entry.object_name);
    if (entry.kind == EntryKind::choice) {
      input.choice = new QComboBox(box);
      for (std::string_view c : entry.choices) input.choice->addItem(latin1(c), latin1(c));
      input.choice->setMinimumWidth(150);
      connect(input.choice, &QComboBox::activated, this, [this] { mark_changed(); });
    } else {
      input.line = new QLineEdit(box);
      if (entry.kind == EntryKind::date) {
        input.line->setInputMask("00/00/0000;_");
      } else {
        input.line->setMaxLength(entry.kind == EntryKind::measure ? 6
                                                                  : static_cast<int>(entry.field->width));
        input.line->setValidator(validator_for(entry, input.line));
      }
      if (entry.kind == EntryKind::measure) input.line->setPlaceholderText("0.00");
      int chars = entry.kind == EntryKind::date ? 10 : (entry.kind == EntryKind::measure ? 6 : static_cast<int>(entry.field->width));
      input.line->setFixedWidth(input.line->fontMetrics().horizontalAdvance(QString(chars + 3, '0')) + 12);
      connect(input.line, &QLineEdit::textEdited, this, [this] { mark_changed(); });
    }
    QWidget* w = input.line ? static_cast<QWidget*>(input.line) : input.choice;
    w->setObjectName(name);
    w->setToolTip(latin1(entry.help));
    form->addRow(latin1(entry.label) + ":", w);
    inputs_.push_back(input);
  }
  outer->addLayout(form);
  entry_problem_ = caption("", box);
  entry_problem_->setObjectName("entry_problem");
  entry_problem_->setWordWrap(true);
  entry_problem_->setStyleSheet("QLabel { color: #a00000; font-weight: bold; }");
  entry_problem_->hide();
  outer->addWidget(entry_problem_);
  outer->addStretch(1);
  box->setMinimumWidth(300);
  return box;
}

QWidget* ClaimWindow::build_return_code_panel() {
  code_box_ = new QFrame(this);
  code_box_->setObjectName("return_code_box");
  code_box_->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(code_box_);
  grid->addWidget(heading("Return code", code_box_), 0, 0);
  code_ = caption("", code_box_);
  code_->setObjectName("rtc");
  QFont big = code_->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  code_->setFont(big);
  code_->setMinimumWidth(code_->fontMetrics().horizontalAdvance("000"));
  grid->addWidget(code_, 1, 0, Qt::AlignTop);
  meaning_ = caption("", code_box_);
  meaning_->setObjectName("rtc_meaning");
  meaning_->setWordWrap(true);
  grid->addWidget(meaning_, 0, 1, 2, 1);
  changed_note_ = caption(
      "The claim fields were changed after this claim was priced: press Price to price the claim as "
      "it now stands.",
      code_box_);
  changed_note_->setObjectName("changed_note");
  changed_note_->setWordWrap(true);
  changed_note_->setStyleSheet(note_style);
  changed_note_->hide();
  grid->addWidget(changed_note_, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  return code_box_;
}

QLabel* ClaimWindow::figure(const char* object_name, bool right_aligned) {
  auto* l = new QLabel(this);
  l->setObjectName(object_name);
  l->setTextFormat(Qt::PlainText);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (right_aligned) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance("$0,000,000.00"));
  }
  return l;
}

QWidget* ClaimWindow::build_final_payment_page() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  final_page_.note = caption("", page);
  final_page_.note->setObjectName("final_note");
  final_page_.note->setWordWrap(true);
  final_page_.note->setStyleSheet(note_style);
  v->addWidget(final_page_.note);
  final_page_.figures = new QWidget(page);
  final_page_.figures->setObjectName("final_figures");
  v->addWidget(final_page_.figures);
  v->addStretch(1);

  auto* g = new QGridLayout(final_page_.figures);
  g->setColumnMinimumWidth(0, 40);
  g->setColumnStretch(4, 1);
  int row = 0;
  g->addWidget(caption("PPS Version Used for Calculations:", this), row, 0, 1, 2);
  g->addWidget(figure("calc_version", false), row, 2);
  ++row;
  g->addWidget(caption("For claim through date:", this), row, 0, 1, 2);
  g->addWidget(figure("thru_date_shown", false), row, 2);
  ++row;
  g->addWidget(heading("Rate Data", this), row++, 0, 1, 3);
  g->addWidget(figure("msa_pct"), row, 0);
  g->addWidget(caption("MSA Wage Rate", this), row, 1);
  g->addWidget(figure("msa_wage_amt"), row++, 3);
  g->addWidget(figure("cbsa_pct"), row, 0);
  g->addWidget(caption("CBSA Wage Rate", this), row, 1);
  g->addWidget(figure("cbsa_wage_amt"), row++, 3);
  g->addWidget(caption("PPS Wage Adjusted Rate", this), row, 1);
  g->addWidget(figure("wage_adj_rate"), row++, 3);
  g->addWidget(heading("Adjustments", this), row++, 0, 1, 3);
  const std::pair<const char*, const char*> factors[] = {
      {"Drug Add-on Factor", "drug_factor"}, {"Budget Neutrality Factor", "bud_ntr_factor"},
      {"Age Factor", "age_factor"},          {"BSA Factor", "bsa_factor"},
      {"BMI Factor", "bmi_factor"},
  };
  for (auto [label, name] : factors) {
    g->addWidget(caption(label, this), row, 1);
    g->addWidget(figure(name), row++, 2);
  }
  g->addWidget(caption("Case Mix Factor Adjusted Rate", this), row, 1);
  g->addWidget(figure("case_mix_rate"), row++, 3);
  g->setRowMinimumHeight(row++, 8);
  QLabel* title = figure("train_title", false);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  g->addWidget(title, row++, 1, 1, 2);
  g->addWidget(figure("train_line_1", false), row, 1, 1, 2);
  g->addWidget(figure("train_amt"), row++, 3);
  g->addWidget(figure("train_line_2", false), row++, 1, 1, 2);
  g->addWidget(figure("train_line_3", false), row++, 1, 1, 2);
  g->setRowMinimumHeight(row++, 8);
  QLabel* final_label = caption("PPS Composite Rate", this);
  QLabel* final_amt = figure("final_amt");
  QFont large = final_amt->font();
  large.setBold(true);
  large.setPointSizeF(large.pointSizeF() * 1.25);
  final_label->setFont(large);
  final_amt->setFont(large);
  final_amt->setMinimumWidth(final_amt->fontMetrics().horizontalAdvance("$0,000,000.00"));
  g->addWidget(final_label, row, 1);
  g->addWidget(final_amt, row++, 3);
  return page;
}

QWidget* ClaimWindow::build_calculations_page() {
  auto* page = new QWidget(this);
  auto* v = new QVBoxLayout(page);
  calc_page_.note = caption("", page);
  calc_page_.note->setObjectName("calc_note");
  calc_page_.note->setWordWrap(true);
  calc_page_.note->setStyleSheet(note_style);
  v->addWidget(calc_page_.note);
  calc_page_.figures = new QWidget(page);
  calc_page_.figures->setObjectName("calc_figures");
  v->addWidget(calc_page_.figures);
  v->addStretch(1);
  auto* columns = new QHBoxLayout(calc_page_.figures);

  auto* msa = new QGroupBox("MSA Wage Rate", calc_page_.figures);
  auto* mg = new QGridLayout(msa);
  for (int i = 1; i <= 5; ++i) {
    mg->addWidget(figure(("msa_line_" + std::to_string(i)).c_str(), false), i - 1, 0);
    mg->addWidget(figure(("msa_amt_" + std::to_string(i)).c_str()), i - 1, 1);
  }
  mg->setRowStretch(5, 1);
  columns->addWidget(msa, 1);

  auto* cbsa = new QGroupBox("CBSA Wage Rate", calc_page_.figures);
  auto* cg = new QGridLayout(cbsa);
  auto joining = [&](const char* word, int row) {
    QLabel* l = caption(word, cbsa);
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
    cg->addWidget(l, row, 0);
  };
  int row = 0;
  joining("Labor", row++);
  const std::pair<const char*, const char*> lines[] = {
      {"cbsa_line_1", "base_rate_labor"}, {"cbsa_line_2", "labor_pct"},
      {"cbsa_line_3", "wage_index"},
  };
  for (auto [line, amount] : lines) {
    cg->addWidget(figure(line, false), row, 0);
    cg->addWidget(figure(amount), row++, 1);
  }
  joining("PLUS", row++);
  joining("Non Labor", row++);
  cg->addWidget(figure("cbsa_line_4", false), row, 0);
  cg->addWidget(figure("base_rate_nonlabor"), row++, 1);
  cg->addWidget(figure("cbsa_line_5", false), row, 0);
  cg->addWidget(figure("nonlabor_pct"), row++, 1);
  joining("TIMES", row++);
  cg->addWidget(figure("cbsa_line_6", false), row, 0);
  cg->addWidget(figure("calc_cbsa_wage_amt"), row++, 1);
  columns->addWidget(cbsa, 1);
  return page;
}

QWidget* ClaimWindow::build_message_area() {
  message_area_ = new QFrame(this);
  message_area_->setObjectName("message_area");
  message_area_->setFrameShape(QFrame::StyledPanel);
  auto* h = new QHBoxLayout(message_area_);
  h->addWidget(heading("Message:", message_area_));
  message_ = caption("", message_area_);
  message_->setObjectName("message");
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  h->addWidget(message_, 1);
  message_area_->hide();
  return message_area_;
}

QWidget* ClaimWindow::build_buttons() {
  auto* row = new QWidget(this);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addStretch(1);
  const std::pair<const char*, const char*> buttons[][2] = {
      {{"price", "&Price"}, {"CLAIM", "Price the claim on the form (Enter)"}},
      {{"print", "P&rint"}, {"PRINT", "Print the claim and its results"}},
      {{"help", "&Help"}, {"HELP", "What each field takes"}},
      {{"exit", "E&xit"}, {"EXIT", "Leave the program"}},
  };
  for (const auto& b : buttons) {
    auto* button = new QPushButton(b[0].second, row);
    button->setObjectName(b[0].first);
    button->setToolTip(b[1].second);
    button->setMinimumWidth(90);
    const char* event = b[1].first;
    connect(button, &QPushButton::clicked, this, [this, event] { request(event); });
    h->addWidget(button);
  }
  return row;
}

void ClaimWindow::load_input(Input& input, const std::string& raw) {
  input.delivered = raw;
  std::string shown = qn::keyed::to_shown(input.entry->kind, raw);
  if (input.line) {
    input.line->setText(latin1(shown));
    return;
  }
  // A choice: select the exact text; a value not in the list is added so
  // that it is shown and delivered back unchanged.
  int index = input.choice->findData(latin1(shown));
  if (index < 0) {
    input.choice->addItem(latin1(shown), latin1(shown));
    index = input.choice->count() - 1;
  }
  input.choice->setCurrentIndex(index);
}

void ClaimWindow::load(const char* block) {
  for (Input& input : inputs_) {
    std::string raw(text(block, *input.entry->field));
    // An input the program did not change keeps what the user keyed, even
    // an entry not yet complete; one the program rewrote (the normalised
    // MSA and CBSA) shows the program's value.
    if (!loaded_once_ || raw != input.delivered) load_input(input, raw);
  }
  show_results(block);

  std::string first = without_trailing_spaces(text(block, scr::first_date));
  std::string last = without_trailing_spaces(text(block, scr::last_date));
  period_->setText(first.empty() && last.empty()
                       ? QString()
                       : "Prices claims with through dates from " + latin1(first) + " to " +
                             latin1(last));
  std::string version = without_trailing_spaces(text(block, scr::version));
  version_->setText(version.empty() ? QString() : "Version " + latin1(version));

  std::optional<std::string> message = message_line(block);
  message_area_->setVisible(message.has_value());
  if (message) message_->setText(latin1(*message));

  // Point the user at the field the return code concerns.
  QWidget* focus = loaded_once_ ? nullptr : widget_of(inputs_.front());
  if (attempted_ && rtc_ != "00")
    if (const rtc::ReturnCode* code = rtc::find(rtc_); code && code->concerns)
      for (const Input& input : inputs_)
        if (input.entry->field->pos == code->concerns->pos) focus = widget_of(input);
  if (focus) focus->setFocus();
  loaded_once_ = true;
}

void ClaimWindow::show_results(const char* block) {
  for (const ResultField& entry : result_fields())
    if (auto* label = findChild<QLabel*>(latin1(entry.object_name)))
      label->setText(latin1(shown_text(entry, block)));
  rtc_ = std::string(text(block, scr::rtc));
  ResultsState state = results_state(attempted_, rtc_, !is_blank(block, scr::calc_version));
  results_state_ = static_cast<int>(state);
  QString note;
  switch (state) {
    case ResultsState::nothing_priced_yet:
      note = "No claim has been priced yet.";
      break;
    case ResultsState::current:
      break;
    case ResultsState::previous:
      note = attempted_ ? "Results of the last priced claim, NOT of the claim just attempted (return code " +
                              latin1(rtc_) + ")."
                        : QString("Results of the last priced claim.");
      break;
    case ResultsState::none:
      note = "No results: the claim was not priced (return code " + latin1(rtc_) + ").";
      break;
  }
  for (Page* page : {&final_page_, &calc_page_}) {
    page->note->setText(note);
    page->note->setVisible(!note.isEmpty());
    page->figures->setVisible(state == ResultsState::current || state == ResultsState::previous);
    page->figures->setEnabled(state == ResultsState::current);
  }
  refresh_return_code();
}

void ClaimWindow::refresh_return_code() {
  auto state = static_cast<ResultsState>(results_state_);
  QString colour = "#f0f0f0";
  if (!attempted_) {
    code_->setText("--");
    meaning_->setText("No claim priced yet: key in the claim and press Price (or Enter).");
  } else {
    code_->setText(latin1(rtc_));
    meaning_->setText(latin1(rtc::meaning_of(rtc_)));
    colour = rtc_ == "00" ? "#dff3df" : "#f8dcdc";
  }
  code_box_->setStyleSheet("QFrame#return_code_box { background: " + colour + "; }");
  changed_note_->setVisible(state == ResultsState::current && changed_after_pricing_);
}

void ClaimWindow::mark_changed() {
  changed_after_pricing_ = true;
  entry_problem_->hide();
  refresh_return_code();
}

std::optional<std::string> ClaimWindow::keyed(const Input& input) const {
  std::size_t width = input.entry->field->width;
  if (input.choice) {
    return qn::keyed::to_block(EntryKind::choice, input.choice->currentData().toString().toStdString(), width)
        .characters;
  }
  QString shown = input.entry->kind == EntryKind::date ? input.line->displayText() : input.line->text();
  for (QChar c : shown)
    if (c.unicode() > 0x7E) return std::nullopt;
  return qn::keyed::to_block(input.entry->kind, shown.toLatin1().toStdString(), width).characters;
}

void ClaimWindow::request(const char* event) {
  if (loop_ == nullptr) return;  // not in a dialog turn
  std::vector<std::optional<std::string>> values;
  for (const Input& input : inputs_) values.push_back(keyed(input));
  std::string name(event);
  if (name == "CLAIM" || name == "PRINT") {
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
      if (values[i]) continue;
      entry_problem_->setText(latin1(incomplete_entry_message(*inputs_[i].entry)));
      entry_problem_->show();
      widget_of(inputs_[i])->setFocus();
      return;
    }
  }
  entry_problem_->hide();
  if (name == "HELP") show_help();
  outgoing_ = std::move(values);
  event_ = name;
  loop_->quit();
}

void ClaimWindow::show_help() {
  if (help_ == nullptr) {
    help_ = new QDialog(this);
    help_->setObjectName("help_window");
    help_->setWindowTitle("Help - what each field takes");
    auto* v = new QVBoxLayout(help_);
    auto* text = new QTextBrowser(help_);
    text->setObjectName("help_text");
    QString html = "<h3>Claim fields</h3><table cellspacing='4'>";
    for (const ClaimField& entry : claim_fields())
      html += "<tr><td><b>" + latin1(entry.label).toHtmlEscaped() + "</b></td><td>" +
              latin1(entry.help).toHtmlEscaped() + "</td></tr>";
    html += "</table><p>Price (or Enter) prices the claim; Print prints it with its results; Exit "
            "leaves the program.</p><p>The wage tables shipped with this program hold only some MSA "
            "and CBSA codes; a code that is not in them gives return code 60 (MSA) or 61 (CBSA) "
            "even when it is a real wage area.</p><h3>Return codes</h3><table cellspacing='4'>";
    for (const rtc::ReturnCode& code : rtc::table)
      html += "<tr><td><b>" + latin1(code.code) + "</b></td><td>" +
              latin1(code.meaning).toHtmlEscaped() + "</td></tr>";
    html += "</table>";
    text->setHtml(html);
    v->addWidget(text);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, help_);
    connect(close, &QDialogButtonBox::rejected, help_, &QDialog::hide);
    v->addWidget(close);
    help_->resize(720, 560);
  }
  help_->show();
  help_->raise();
}

std::string ClaimWindow::run_turn(char* block) {
  load(block);
  show();
  raise();
  activateWindow();

  QEventLoop loop;
  loop_ = &loop;
  event_.clear();
  loop.exec();
  loop_ = nullptr;
  if (event_.empty()) {
    // The event loop was ended from outside (the application is quitting):
    // the user cannot go on, so the turn ends as a leave.
    event_ = "EXIT";
    outgoing_.clear();
    for (const Input& input : inputs_) outgoing_.push_back(keyed(input));
  }

  for (std::size_t i = 0; i < inputs_.size() && i < outgoing_.size(); ++i) {
    if (!outgoing_[i]) continue;  // incomplete: the block keeps its value
    put_text(block, *inputs_[i].entry->field, *outgoing_[i]);
    inputs_[i].delivered = *outgoing_[i];
  }
  if (event_ == "CLAIM") {
    attempted_ = true;
    changed_after_pricing_ = false;
  }
  if (event_ == "EXIT") {
    if (help_) help_->hide();
    hide();
  }
  put_text(block, scr::event, event_);
  return event_;
}

void ClaimWindow::closeEvent(QCloseEvent* event) {
  // The window stays for the next turn; closing it means leaving.
  event->ignore();
  request("EXIT");
}

}  // namespace qn::screen_qt
