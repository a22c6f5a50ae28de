#pragma once
// The window of the screen set "RIDEREV": the claim fields on the left, the
// return code of the last pricing attempt and the result pages on the right
// (they scroll when the window is smaller than the form), the message area
// and the buttons below.
//
// One window lives for the whole run.  Each dialog turn copies the data
// block onto the window, lets the user work until an event (Price or Enter
// in a field "CLAIM", Print "PRINT", Help or F1 "HELP", Exit or closing the
// window "EXIT"), copies every input field back into the block and names
// the event in SCR-EVENT.  What the user keyed is never dropped: an input
// field is refreshed from the block only when the program changed it there;
// text a field cannot hold is marked with the reason as it is typed, and a
// Price or Print with such a field is refused on the form rather than
// delivered.  After a failed pricing the field the return code concerns has
// the focus with its content selected, so typing replaces it, and every
// needed field left empty is marked.  Print asks first when the figures on
// the form are not those of the claim as keyed; while the program prints,
// input is blocked and what was typed meanwhile is dropped.

#include <QWidget>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen_qt/form_colours.h"
#include "platform/screen_qt/result_fields.h"

class QBoxLayout;
class QCloseEvent;
class QComboBox;
class QEventLoop;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;

namespace qn::screen_qt {

struct ClaimField;
class CalculationsPage;
class FinalPaymentPage;
class HelpWindow;
class InputBlocker;

class ClaimWindow : public QWidget {
 public:
  ClaimWindow();
  ~ClaimWindow() override;

  // One dialog turn on the 1456-character data block; returns the event
  // name it put into SCR-EVENT.  Anything thrown while the user works ends
  // the turn and is thrown on from here, with the block left as it was.
  std::string run_turn(char* block);

  // The smallest size the window may be given; it never changes.
  static QSize minimum_form_size();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Input {
    const ClaimField* entry;
    QLineEdit* line = nullptr;
    QComboBox* choice = nullptr;
    QLabel* label = nullptr;  // its caption, with the Alt letter
    QLabel* mark = nullptr;   // the line under the field: what is wrong, or a note
    int mark_row = -1;
    std::string delivered = {};  // the block's characters as last delivered or shown
    std::string note = {};       // the form's note on the field, until it is edited
  };

  QWidget* build_claim_panel();
  QWidget* build_return_code_panel();
  QWidget* build_message_area();
  QWidget* build_buttons();
  void size_to_screen();
  void lay_out_for_width();

  void load(const char* block);
  void load_input(Input& input, const std::string& raw);
  void show_print_outcome(bool program_reported_failure);
  std::string text_of(const Input& input) const;
  std::optional<std::string> keyed(const Input& input) const;
  void request(const char* event);
  bool print_anyway();
  void edited(Input& input);
  void refresh_marks();
  void refresh_state();
  void apply_colours();
  void announce_return_code();
  void focus_field(const Input& input);
  ResultsState state() const;
  QWidget* widget_of(const Input& input) const;

  // A slot body that may throw: what it throws ends the turn instead of
  // crossing the window system's code.
  template <class F>
  auto guarded(F f);
  void fail_turn(std::exception_ptr failure);

  std::vector<Input> inputs_;
  std::vector<std::optional<std::string>> outgoing_;
  std::vector<std::string> priced_;  // the inputs as the last priced attempt had them
  bool built_ = false;
  bool sized_ = false;
  bool loaded_once_ = false;
  bool attempted_ = false;      // a "CLAIM" came back in this run
  bool pricing_asked_ = false;  // Price was asked for: needed empty fields are marked
  bool some_claim_priced_ = false;
  std::string rtc_;
  std::string last_event_;
  std::exception_ptr failure_;

  FormColours colours_;
  QScrollArea* scroll_ = nullptr;
  QBoxLayout* body_ = nullptr;
  int side_by_side_width_ = 0;
  QFormLayout* form_ = nullptr;
  QLabel* entry_problem_ = nullptr;
  QFrame* code_box_ = nullptr;
  QLabel* code_ = nullptr;
  QLabel* meaning_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  FinalPaymentPage* final_page_ = nullptr;
  CalculationsPage* calc_page_ = nullptr;
  QFrame* message_area_ = nullptr;
  QLabel* message_ = nullptr;
  QLabel* printer_reason_ = nullptr;
  QLabel* print_status_ = nullptr;
  QLabel* period_ = nullptr;
  QLabel* version_ = nullptr;
  HelpWindow* help_ = nullptr;
  InputBlocker* blocker_ = nullptr;

  QEventLoop* loop_ = nullptr;
  std::string event_;
};

}  // namespace qn::screen_qt
