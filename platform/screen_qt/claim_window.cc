/*
 * Runs the claim form as a series of turns over one data block. run_turn loads the block into the
 * widgets and waits in an event loop of its own; request checks the entries, sets the event name
 * and ends that loop, and run_turn then writes the entries and the event back into the block.
 * last_event_ is carried into the next turn, where load uses it to tell what the block is the
 * answer to. Exceptions raised in handlers are stored by fail_turn and thrown again from run_turn,
 * once Qt's event loop has been left.
 */
#include "platform/screen_qt/claim_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "platform/printer_query.h"
#include "platform/screen_qt/calculations_page.h"
#include "platform/screen_qt/claim_fields.h"
#include "platform/screen_qt/entry_marks.h"
#include "platform/screen_qt/final_payment_page.h"
#include "platform/screen_qt/help_window.h"
#include "platform/screen_qt/input_blocker.h"
#include "platform/screen_qt/message_area.h"
#include "platform/screen_qt/print_feedback.h"
#include "records/return_codes.h"
#include "records/screen_data_block.h"
#include "records/text.h"

namespace qn::screen_qt {
namespace {

// Latin-1 turns each byte into exactly one character, so text from the block keeps its length and
// no byte is refused.
QString latin1(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
QString utf8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Plain text is set explicitly because a QLabel otherwise guesses, and a message or a keyed value
// holding "<" could be taken for markup.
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

// A label whose text wraps: it asks for no more width than some thirty
// characters, so a long text never widens the form.
void wrap(QLabel* l) {
  l->setWordWrap(true);
  l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 30);
}

// Qt reports the main key as Return and the one on the keypad as Enter; both count.
bool is_enter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// More than any keyed value needs: text beyond a field's width stays in the
// entry, marked, instead of being cut without a word.
constexpr int entry_max_length = 100;

}  // namespace

// Wraps a handler so that no exception travels through Qt's event dispatch, which does not support
// it. The open parameter list takes and drops whatever the signal passes, so one wrapper fits
// signals of different signatures. `f` is copied and runs later, so it must not hold references to
// locals.
template <class F>
auto ClaimWindow::guarded(F f) {
  return [this, f](auto&&...) {
    try {
      f();
    } catch (...) {
      fail_turn(std::current_exception());
    }
  };
}

// Keeps the first failure of a turn; later ones are dropped. Quitting the loop brings control back
// to run_turn, which throws the stored exception to its caller.
void ClaimWindow::fail_turn(std::exception_ptr failure) {
  if (!failure_) failure_ = failure;
  if (loop_) loop_->quit();
}

QSize ClaimWindow::minimum_form_size() { return {560, 360}; }

ClaimWindow::ClaimWindow() {
  setObjectName("riderev");
  setWindowTitle("ESRD Composite Rate Pricer - PPS Payment");
  blocker_ = new InputBlocker;

  auto* top = new QVBoxLayout(this);
  // Everything but the messages and the buttons scrolls when the window is
  // smaller than the form, so those two are always in sight.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("form_scroll");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  auto* content = new QWidget(scroll_);
  content->setObjectName("form_content");
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(0, 0, 0, 0);
  body_ = new QBoxLayout(QBoxLayout::LeftToRight);
  body_->addWidget(build_claim_panel(), 0);
  auto* right = new QVBoxLayout;
  right->addWidget(build_return_code_panel());
  tabs_ = new QTabWidget(content);
  tabs_->setObjectName("result_pages");
  final_page_ = new FinalPaymentPage(tabs_);
  calc_page_ = new CalculationsPage(tabs_);
  tabs_->addTab(final_page_, "PPS Final Payment");
  tabs_->addTab(calc_page_, "Payment Calculations");
  right->addWidget(tabs_, 1);
  body_->addLayout(right, 1);
  v->addLayout(body_, 1);
  auto* footer = new QHBoxLayout;
  period_ = caption("", content);
  period_->setObjectName("covered_period");
  wrap(period_);
  version_ = caption("", content);
  version_->setObjectName("version");
  footer->addWidget(period_, 1);
  footer->addWidget(version_);
  v->addLayout(footer);
  scroll_->setWidget(content);
  top->addWidget(scroll_, 1);
  top->addWidget(build_message_area());
  top->addWidget(build_buttons());

  auto* help_key = new QShortcut(QKeySequence(QKeySequence::HelpContents), this);
  connect(help_key, &QShortcut::activated, this, guarded([this] { request("HELP"); }));
  // Brings a field into view when Tab moves to one that is scrolled out of sight. The ancestor
  // test leaves out the buttons and other windows, which do not lie inside the scrolled form.
  connect(qApp, &QApplication::focusChanged, this, guarded([this] {
            QWidget* now = QApplication::focusWidget();
            if (now && scroll_->widget()->isAncestorOf(now)) scroll_->ensureWidgetVisible(now);
          }));

  // Tab order: the claim fields in the order of the table, the result
  // pages, then the buttons.
  QWidget* previous = nullptr;
  for (const Input& input : inputs_) {
    if (previous) setTabOrder(previous, widget_of(input));
    previous = widget_of(input);
  }
  setTabOrder(previous, tabs_);
  previous = tabs_;
  // These must be the object names given in build_buttons: findChild answers null for a name it
  // does not find.
  for (const char* name : {"price", "print", "help", "exit"}) {
    auto* b = findChild<QPushButton*>(name);
    setTabOrder(previous, b);
    previous = b;
  }

  // Qt can send palette and style changes while the window is still being built. changeEvent
  // ignores them until this is set, since apply_colours touches widgets from every panel.
  built_ = true;
  apply_colours();
  setMinimumSize(minimum_form_size());
}

// The blocker is created without a parent being passed, so the window deletes it itself.
ClaimWindow::~ClaimWindow() { delete blocker_; }

void ClaimWindow::size_to_screen() {
  // As large as the form wants, within the screen: the pages scroll when it
  // does not fit.  Around the scrolled form: the margins, the message area
  // and the buttons.
  QSize around = sizeHint() - scroll_->sizeHint();
  QSize wanted = scroll_->widget()->sizeHint() + around +
                 QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0);
  // Room for a message and a few marked fields without scrolling.
  wanted.rheight() += wanted.height() / 5;
  // Narrower than the claim fields beside the pages need, the form stands
  // in one column.
  side_by_side_width_ = scroll_->widget()->minimumSizeHint().width() + around.width() +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The form's minimum is applied after the screen's limit and so wins over it. An available area
  // of 1280 by 800 allows at most about 1178 by 736, but the window never becomes smaller than 560
  // by 360.
  if (QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() * 0.92);
  resize(wanted.expandedTo(minimum_form_size()));
  // A hidden widget gets its resize event only when it is shown, so the direction is chosen here
  // at once from the width just set.
  lay_out_for_width();
}

// Switches between two columns and one. A zero width means size_to_screen has not measured the
// form yet. That measurement is taken while the panels stand side by side; taken in one column it
// would come out too small to serve as the limit.
void ClaimWindow::lay_out_for_width() {
  if (side_by_side_width_ == 0) return;
  QBoxLayout::Direction wanted =
      width() < side_by_side_width_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
  // Resize events come in quick succession while the user drags, and only one that crosses the
  // limit has to redo the layouts.
  if (body_->direction() == wanted) return;
  body_->setDirection(wanted);
  calc_page_->set_stacked(wanted == QBoxLayout::TopToBottom);
  // The page not shown does not tell the layouts above it by itself.
  tabs_->updateGeometry();
  scroll_->widget()->layout()->invalidate();
}

void ClaimWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  lay_out_for_width();
}

// build_claim_panel sets exactly one of `line` and `choice`, so a null line means the entry is a
// combo box.
QWidget* ClaimWindow::widget_of(const Input& input) const {
  return input.line ? static_cast<QWidget*>(input.line) : static_cast<QWidget*>(input.choice);
}

// Builds two form rows for each claim field: the label with its entry, and below it a hidden row
// for the mark. inputs_ ends up in the order of claim_fields(), and the vectors of values, marks
// and priced characters elsewhere are matched to it by index, so that order must not change later.
QWidget* ClaimWindow::build_claim_panel() {
  auto* box = new QGroupBox("Claim Information", this);
  box->setObjectName("claim_panel");
  auto* outer = new QVBoxLayout(box);
  form_ = new QFormLayout;
  form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  for (const ClaimField& entry : claim_fields()) {
    Input input{&entry};
    QString name = latin1(entry.object_name);
    QWidget* w = nullptr;
    if (entry.kind == EntryKind::choice) {
      input.choice = new QComboBox(box);
      // The text is stored as item data as well, because load_input finds a choice by its data and
      // text_of reads it back from there.
      for (std::string_view c : entry.choices) input.choice->addItem(latin1(c), latin1(c));
      input.choice->setMinimumWidth(150);
      w = input.choice;
    } else {
      input.line = new QLineEdit(box);
      // In a Qt input mask "0" permits a digit without requiring one, and ";_" shows the open
      // places as underscores. A half-keyed date therefore stays in the entry, where it can be
      // marked.
      if (entry.kind == EntryKind::date)
        input.line->setInputMask("00/00/0000;_");
      else
        input.line->setMaxLength(entry_max_length);
      if (entry.kind == EntryKind::measure) input.line->setPlaceholderText("0.00");
      int chars = entry.kind == EntryKind::date      ? 10
                  : entry.kind == EntryKind::measure ? 6
                                                     : static_cast<int>(entry.field->width);
      // Room for three characters more than the value: a date is measured as 10 + 3 = 13 zeros, a
      // measure such as 170.50 as 6 + 3 = 9, each with 12 pixels added.
      input.line->setFixedWidth(input.line->fontMetrics().horizontalAdvance(QString(chars + 3, '0')) +
                                12);
      w = input.line;
    }
    w->setObjectName(name);
    w->setToolTip(latin1(entry.help));
    w->setAccessibleName(latin1(entry.label));
    w->installEventFilter(this);
    input.label = new QLabel(latin1(entry.mnemonic) + ":", box);
    input.label->setBuddy(w);
    // The label, not the entry, receives the Alt letter's shortcut event, so the filter has to sit
    // here for eventFilter to answer it with focus_field.
    input.label->installEventFilter(this);
    form_->addRow(input.label, w);
    input.mark = caption("", box);
    input.mark->setObjectName(name + "_mark");
    wrap(input.mark);
    form_->addRow(input.mark);
    // addRow has just put the mark last. With two rows to a field, the first mark is row 1, the
    // second row 3, and so on.
    input.mark_row = form_->rowCount() - 1;
    form_->setRowVisible(input.mark_row, false);
    inputs_.push_back(input);
  }
  // Connected in a second loop and by index: while inputs_ is still growing, push_back may move
  // its elements, and a captured reference would be left pointing at the old place.
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    // textEdited and activated report only what the user does. Values set by load_input therefore
    // do not come back as edits, which would clear the notes load has just set.
    auto on_edit = guarded([this, i] { edited(inputs_[i]); });
    if (inputs_[i].line)
      connect(inputs_[i].line, &QLineEdit::textEdited, this, on_edit);
    else
      connect(inputs_[i].choice, &QComboBox::activated, this, on_edit);
  }
  outer->addLayout(form_);
  entry_problem_ = caption("", box);
  entry_problem_->setObjectName("entry_problem");
  wrap(entry_problem_);
  QFont bold = entry_problem_->font();
  bold.setBold(true);
  entry_problem_->setFont(bold);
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
  // Reserves the width of three digits, so the meaning beside it does not shift when "--" gives
  // way to a code.
  code_->setMinimumWidth(code_->fontMetrics().horizontalAdvance("000"));
  grid->addWidget(code_, 1, 0, Qt::AlignTop);
  meaning_ = caption("", code_box_);
  meaning_->setObjectName("rtc_meaning");
  wrap(meaning_);
  grid->addWidget(meaning_, 0, 1, 2, 1);
  grid->setColumnStretch(1, 1);
  return code_box_;
}

// The outer widget stays in the layout while its two boxes come and go separately: the program's
// message with the printer's reasons under it, and the line on the progress of a print.
QWidget* ClaimWindow::build_message_area() {
  auto* area = new QWidget(this);
  auto* v = new QVBoxLayout(area);
  v->setContentsMargins(0, 0, 0, 0);
  message_area_ = new QFrame(area);
  message_area_->setObjectName("message_area");
  message_area_->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(message_area_);
  g->addWidget(heading("Message:", message_area_), 0, 0, Qt::AlignTop);
  message_ = caption("", message_area_);
  message_->setObjectName("message");
  wrap(message_);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  g->addWidget(message_, 0, 1);
  printer_reason_ = caption("", message_area_);
  printer_reason_->setObjectName("printer_reason");
  wrap(printer_reason_);
  printer_reason_->hide();
  g->addWidget(printer_reason_, 1, 1);
  g->setColumnStretch(1, 1);
  message_area_->hide();
  v->addWidget(message_area_);
  print_status_ = caption("", area);
  print_status_->setObjectName("print_status");
  print_status_->setFrameShape(QFrame::StyledPanel);
  print_status_->setMargin(4);
  print_status_->hide();
  v->addWidget(print_status_);
  return area;
}

QWidget* ClaimWindow::build_buttons() {
  auto* row = new QWidget(this);
  row->setObjectName("buttons");
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addStretch(1);
  // Each row holds the object name and the caption, then the event and the tool tip. The event
  // strings are literals, so the pointer the click handler captures stays valid.
  const std::pair<const char*, const char*> buttons[][2] = {
      {{"price", "&Price"}, {"CLAIM", "Price the claim on the form (Enter in a field)"}},
      {{"print", "P&rint"}, {"PRINT", "Print the claim and its results"}},
      {{"help", "&Help"}, {"HELP", "What each field takes (F1)"}},
      {{"exit", "E&xit"}, {"EXIT", "Leave the program"}},
  };
  for (const auto& b : buttons) {
    auto* button = new QPushButton(b[0].second, row);
    button->setObjectName(b[0].first);
    button->setToolTip(b[1].second);
    button->setMinimumWidth(90);
    // Enter on a focused button presses it.
    button->setAutoDefault(true);
    const char* event = b[1].first;
    connect(button, &QPushButton::clicked, this, guarded([this, event] { request(event); }));
    h->addWidget(button);
  }
  return row;
}

void ClaimWindow::load_input(Input& input, const std::string& raw) {
  // Remembers the block's raw characters, not the text shown. load compares the next block with
  // them to learn whether the program changed the field.
  input.delivered = raw;
  std::string shown = keyed::to_shown(input.entry->kind, raw);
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

// Runs at the start of a turn, while last_event_ still names the event that ended the one before.
// The order matters: the notes compare the block with `delivered` before load_input overwrites it,
// and the return code, attempted_ and priced_ must be set before refresh_state reads them.
void ClaimWindow::load(const char* block) {
  const bool after_claim = last_event_ == "CLAIM";
  const std::optional<int> thru_year = thru_year_of(text(block, scr::thru_date));
  for (Input& input : inputs_) {
    std::string raw(text(block, *input.entry->field));
    if (after_claim) input.note = unused_code_note(*input.entry, input.delivered, raw, thru_year);
    // An input the program did not change keeps what the user keyed, even
    // an entry the block cannot hold; one the program rewrote (the
    // normalised MSA and CBSA) shows the program's value.
    if (!loaded_once_ || raw != input.delivered) load_input(input, raw);
  }
  rtc_ = std::string(text(block, scr::rtc));
  some_claim_priced_ = !is_blank(block, scr::calc_version);
  if (after_claim) {
    attempted_ = true;
    if (rtc_ == rtc::claim_paid) {
      // A snapshot of the inputs the results belong to, which state() compares with the entries.
      // It is taken from the block, so it holds the values as the program left them, rewritten
      // ones included.
      priced_.clear();
      for (const Input& input : inputs_) priced_.emplace_back(text(block, *input.entry->field));
    }
  }
  final_page_->show_figures(block);
  calc_page_->show_figures(block);

  std::string first = without_trailing_spaces(text(block, scr::first_date));
  std::string last = without_trailing_spaces(text(block, scr::last_date));
  period_->setText(first.empty() && last.empty() ? QString()
                                                 : "Prices claims with through dates from " +
                                                       latin1(first) + " to " + latin1(last));
  std::string version = without_trailing_spaces(text(block, scr::version));
  version_->setText(version.empty() ? QString() : "Version " + latin1(version));

  std::optional<std::string> message = message_line(block);
  message_area_->setVisible(message.has_value());
  if (message) message_->setText(latin1(*message));
  printer_reason_->hide();
  // After a print, the presence of a message in the block is what counts as failure. After HELP
  // neither branch runs, so an earlier print notice stays on the form.
  if (last_event_ == "PRINT")
    show_print_outcome(message.has_value());
  else if (after_claim)
    print_status_->hide();

  refresh_marks();
  refresh_state();
  if (after_claim) announce_return_code();
  // A priced claim: its return code and payment in sight, also when the
  // form stands in one column.
  if (after_claim && rtc_ == rtc::claim_paid)
    scroll_->verticalScrollBar()->setValue(code_box_->mapTo(scroll_->widget(), QPoint(0, 0)).y());

  // After a failed attempt, the field the return code concerns, ready to be
  // typed over.
  if (!loaded_once_) {
    widget_of(inputs_.front())->setFocus(Qt::OtherFocusReason);
  } else if (after_claim && rtc_ != rtc::claim_paid) {
    // Only a code that concerns a field moves the focus; for others it stays where it was.
    if (const rtc::ReturnCode* code = rtc::find(rtc_); code && code->concerns)
      for (const Input& input : inputs_)
        if (input.entry->field->pos == code->concerns->pos) focus_field(input);
  }
  loaded_once_ = true;
}

// The program's message decides between the two outcomes, and the printer's answer only adds
// detail. A failure puts the printer's reasons under that message; a success replaces the "Sending
// the report" line that request put up.
void ClaimWindow::show_print_outcome(bool program_reported_failure) {
  // Asked only now, after the program's own print: whatever the print
  // service answered, this query is bounded to about a second and a half.
  platform::DefaultPrinter printer = platform::query_default_printer();
  if (program_reported_failure) {
    print_status_->hide();
    std::string reasons = printer_reasons(printer);
    printer_reason_->setText(utf8(reasons));
    printer_reason_->setVisible(!reasons.empty());
  } else {
    print_status_->setText(utf8(sent_notice(printer)));
    paint_box(print_status_, colours_.priced, colours_.text);
    print_status_->show();
  }
}

void ClaimWindow::focus_field(const Input& input) {
  QWidget* w = widget_of(input);
  w->setFocus(Qt::OtherFocusReason);
  if (input.line) {
    if (input.entry->kind == EntryKind::date) {
      // A masked date is typed over from its first place.
      input.line->deselect();
      input.line->setCursorPosition(0);
    } else {
      input.line->selectAll();
    }
  }
  // Setting the focus on a field that already has it causes no focus change, so the handler in the
  // constructor would not scroll it into view.
  scroll_->ensureWidgetVisible(w);
}

void ClaimWindow::announce_return_code() {
  QString said = "Return code " + latin1(rtc_) + ": " + latin1(rtc::meaning_of(rtc_));
  // The name is set before the alert goes out, because a screen reader asks for the box's name
  // when the alert reaches it. The focus need not move for the code to be read out.
  code_box_->setAccessibleName(said);
  QAccessibleEvent alert(code_box_, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

// Compares the entries with the priced ones only while the last attempt was paid. An entry the
// field cannot hold reads as nullopt, which equals no priced value, so it counts as a change too.
ResultsState ClaimWindow::state() const {
  bool changed = false;
  if (attempted_ && rtc_ == rtc::claim_paid)
    for (std::size_t i = 0; i < inputs_.size() && i < priced_.size(); ++i)
      if (keyed(inputs_[i]) != priced_[i]) changed = true;
  return results_state(attempted_, rtc_, some_claim_priced_, changed);
}

// Rebuilds the notice, the return code box and the state of both result pages from the members
// alone, so it can be called after any change to them, in whatever state the form was before.
void ClaimWindow::refresh_state() {
  ResultsState s = state();
  QString code = latin1(rtc_);
  QString notice;
  switch (s) {
    case ResultsState::nothing_priced_yet: notice = "No claim has been priced yet."; break;
    case ResultsState::current: break;
    case ResultsState::changed:
      notice =
          "Results of the claim as priced, NOT of the claim fields as they now stand: press Price "
          "to price the claim as keyed.";
      break;
    case ResultsState::previous:
      notice = attempted_
                   ? "Results of the last priced claim, NOT of the claim just attempted (return code " +
                         code + ")."
                   : QString("Results of the last priced claim.");
      break;
    case ResultsState::none:
      notice = "No results: the claim was not priced (return code " + code + ").";
      break;
  }
  final_page_->show_state(s, notice, colours_);
  calc_page_->show_state(s, notice, colours_);

  // rtc_ is read from the block on every load, even before a claim has been tried, so attempted_
  // and not the code decides whether there is one to show.
  if (!attempted_) {
    code_->setText("--");
    meaning_->setText("No claim priced yet: key in the claim and press Price (or Enter in a field).");
    paint_box(code_box_, colours_.background, colours_.text);
    code_box_->setAccessibleName("Return code: no claim priced yet");
  } else {
    code_->setText(code);
    meaning_->setText(latin1(rtc::meaning_of(rtc_)));
    paint_box(code_box_, rtc_ == rtc::claim_paid ? colours_.priced : colours_.failed, colours_.text);
  }
}

// Judges all entries together and then updates each mark row. A mark takes precedence over the
// note load left, and the note shows in italics only when there is no mark. A row without text is
// hidden, so it leaves no gap in the form.
void ClaimWindow::refresh_marks() {
  std::vector<std::string> texts;
  for (const Input& input : inputs_) texts.push_back(text_of(input));
  std::vector<std::string> marks = entry_marks(texts, pricing_asked_);
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    Input& input = inputs_[i];
    bool wrong = !marks[i].empty();
    QString said = utf8(wrong ? marks[i] : input.note);
    input.mark->setText(said);
    form_->setRowVisible(input.mark_row, !said.isEmpty());
    QFont f = input.mark->font();
    f.setItalic(!wrong);
    input.mark->setFont(f);
    paint_text(input.mark, wrong ? colours_.problem_text : colours_.text);
    QWidget* w = widget_of(input);
    w->setAccessibleDescription(said);
    if (wrong)
      paint_entry(w, colours_.marked_base, colours_.marked_text);
    else
      unpaint(w);
  }
}

void ClaimWindow::apply_colours() {
  colours_ = form_colours(palette());
  paint_text(entry_problem_, colours_.problem_text);
  paint_box(message_area_, colours_.failed, colours_.text);
  paint_box(print_status_, colours_.info, colours_.text);
  refresh_marks();
  refresh_state();
}

void ClaimWindow::edited(Input& input) {
  // The note spoke of the value before this edit. refresh_state also works backwards: keying a
  // priced weight of 75.50 over to 80.00 turns the results to `changed`, and keying 75.50 again
  // makes them `current`.
  input.note.clear();
  entry_problem_->hide();
  refresh_marks();
  refresh_state();
}

std::string ClaimWindow::text_of(const Input& input) const {
  if (input.choice) return input.choice->currentData().toString().toStdString();
  // A masked date as it shows, with "_" in the places not keyed.
  QString shown = input.entry->kind == EntryKind::date ? input.line->displayText() : input.line->text();
  return shown.toUtf8().toStdString();
}

// Gives the characters for the block, or nullopt when the field cannot hold the entry. request
// then refuses to price or print, and on HELP or EXIT run_turn leaves the block's old value in
// place.
std::optional<std::string> ClaimWindow::keyed(const Input& input) const {
  return read_entry(*input.entry, text_of(input)).characters;
}

// Answers true without asking only when the figures belong to the claim as keyed; in the other
// states the user has to confirm.
bool ClaimWindow::print_anyway() {
  QString why;
  switch (state()) {
    case ResultsState::nothing_priced_yet:
    case ResultsState::none: why = "no claim has been priced yet"; break;
    case ResultsState::previous:
      why = attempted_ ? "the last pricing attempt failed (return code " + latin1(rtc_) +
                             "), so they are the results of an earlier claim"
                       : QString("they are the results of an earlier claim");
      break;
    case ResultsState::changed: why = "the claim fields were changed after the claim was priced"; break;
    case ResultsState::current: return true;
  }
  QMessageBox box(QMessageBox::Warning, "Print anyway?",
                  "The figures on the form are not those of the claim as keyed: " + why +
                      ".\n\nThe printout would show the keyed claim with these figures. Print anyway?",
                  QMessageBox::NoButton, this);
  box.setObjectName("stale_print_question");
  QPushButton* print = box.addButton("&Print anyway", QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  // Cancel is the default as well as the escape button, so a quick Enter or Esc does not print.
  // Only a click on the print button makes the answer true.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  return box.clickedButton() == print;
}

// Ends the turn with an event, provided the entries allow it. Each refusal returns before event_
// is set, so the loop goes on and the user can correct the claim. HELP and EXIT pass even with
// entries that cannot be read.
void ClaimWindow::request(const char* event) {
  if (loop_ == nullptr || !event_.empty()) return;  // not in a dialog turn, or it is ending
  std::string name(event);
  std::vector<std::optional<std::string>> values;
  for (const Input& input : inputs_) values.push_back(keyed(input));
  // The first Price request changes how the entries are judged from then on. The marks are
  // refreshed before the check below, because its message quotes the text of the first one.
  if (name == "CLAIM" && !pricing_asked_) {
    pricing_asked_ = true;
    refresh_marks();
  }
  if (name == "CLAIM" || name == "PRINT") {
    std::vector<std::size_t> refused;
    for (std::size_t i = 0; i < inputs_.size(); ++i)
      if (!values[i]) refused.push_back(i);
    if (!refused.empty()) {
      QString said = "Not sent: " + inputs_[refused.front()].mark->text();
      // With three refused entries the message quotes the first mark and adds "2 more marked
      // above."
      if (refused.size() > 1) said += " " + QString::number(refused.size() - 1) + " more marked above.";
      entry_problem_->setText(said);
      entry_problem_->show();
      focus_field(inputs_[refused.front()]);
      return;
    }
  }
  entry_problem_->hide();
  if (name == "PRINT" && !print_anyway()) return;
  if (name == "HELP") {
    // Made on first use and kept, so later requests bring the same window to the front.
    if (help_ == nullptr) help_ = new HelpWindow(this);
    help_->open_in_front();
  }
  if (name == "PRINT") {
    print_status_->setText("Sending the report to the printer...");
    paint_box(print_status_, colours_.info, colours_.text);
    print_status_->show();
    // The blocking outlasts this turn: it holds while the caller handles PRINT and ends in the
    // next run_turn, after the block has been loaded.
    blocker_->begin();
  }
  outgoing_ = std::move(values);
  // A non-empty event_ closes the turn to further requests, so a second click before the loop ends
  // cannot replace the values just stored.
  event_ = name;
  loop_->quit();
}

// One turn: the block goes in, and the keyed values and the event come out in it. Apart from EXIT,
// the window stays on the screen between turns, when requests do nothing because loop_ is null.
std::string ClaimWindow::run_turn(char* block) {
  load(block);
  if (!sized_) {
    // Sized once, when first shown with the program's start-up values.
    size_to_screen();
    sized_ = true;
  }
  blocker_->end();  // input typed while the program printed is dropped here
  show();
  if (last_event_ == "HELP" && help_ && help_->isVisible()) {
    help_->open_in_front();  // the help just asked for keeps the focus
  } else {
    raise();
    activateWindow();
  }

  QEventLoop loop;
  // Clears loop_ also when an exception leaves this function, so request and fail_turn cannot
  // reach a loop that no longer exists. It is declared after the loop and is therefore destroyed
  // before it.
  struct Turn {
    QEventLoop*& loop;
    ~Turn() { loop = nullptr; }
  } turn{loop_};
  loop_ = &loop;
  // request turns everything down while event_ holds a name, so the last turn's event has to go
  // before the loop starts.
  event_.clear();
  failure_ = nullptr;
  loop.exec();
  loop_ = nullptr;
  if (failure_) {
    // request may have begun the blocking before the failure came, and the exception would
    // otherwise leave it in force.
    blocker_->end();
    std::rethrow_exception(std::exchange(failure_, nullptr));
  }
  if (event_.empty()) {
    // The event loop was ended from outside (the application is quitting):
    // the user cannot go on, so the turn ends as a leave.
    event_ = "EXIT";
    // outgoing_ may still hold the values of an earlier turn, as request did not run to its end in
    // this one.
    outgoing_.clear();
    for (const Input& input : inputs_) outgoing_.push_back(keyed(input));
  }

  for (std::size_t i = 0; i < inputs_.size() && i < outgoing_.size(); ++i) {
    if (!outgoing_[i]) continue;  // cannot be held: the block keeps its value
    put_text(block, *inputs_[i].entry->field, *outgoing_[i]);
    // With `delivered` equal to what went into the block, the next load sees a difference only
    // where the program rewrote the field. A skipped entry keeps its old `delivered`, which still
    // matches the block, so the text the user keyed stays in the entry.
    inputs_[i].delivered = *outgoing_[i];
  }
  last_event_ = event_;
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
  try {
    // Outside a turn request returns at once, so a close that comes then has no effect.
    request("EXIT");
  } catch (...) {
    fail_turn(std::current_exception());
  }
}

void ClaimWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (!built_) return;
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    // Qt calls this handler directly and not through guarded, so it has to catch for itself;
    // closeEvent and eventFilter do the same.
    try {
      apply_colours();
    } catch (...) {
      fail_turn(std::current_exception());
    }
  }
}

// Sees the events of the claim entries and their labels before the widgets do, as installed in
// build_claim_panel. Answering true ends an event here; others pass on to the widget.
bool ClaimWindow::eventFilter(QObject* watched, QEvent* event) {
  try {
    // A field's Alt letter: the field ready to be typed over, also when it
    // has the focus already.
    if (event->type() == QEvent::Shortcut) {
      for (const Input& input : inputs_)
        if (watched == input.label) {
          // Answering true afterwards keeps the label from handling the shortcut itself, which
          // would only pass the focus on.
          focus_field(input);
          return true;
        }
    }
    // Enter in a claim field prices the claim.
    if (is_enter(event) && watched->isWidgetType()) {
      request("CLAIM");
      // The key is used up even when request refuses the claim, so the entry never acts on Enter
      // by itself.
      return true;
    }
  } catch (...) {
    fail_turn(std::current_exception());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qn::screen_qt
