#pragma once
// The window of the screen set "RIDEREV": the claim fields on the left, the
// return code of the last pricing attempt and the result pages on the right,
// the message area and the buttons below.
//
// One window lives for the whole run.  Each dialog turn copies the data
// block onto the window, lets the user work until an event (Price "CLAIM",
// Print "PRINT", Help "HELP", Exit or closing the window "EXIT"; Enter
// prices), copies every input field back into the block and names the
// event in SCR-EVENT.  What the user keyed is never dropped: an input field
// is refreshed from the block only when the program changed it there, and
// a Price or Print with an incomplete entry is refused on the form with the
// reason rather than delivered.

#include <QEventLoop>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QCloseEvent;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace qn::screen_qt {

struct ClaimField;

class ClaimWindow : public QWidget {
 public:
  ClaimWindow();

  // One dialog turn on the 1456-character data block; returns the event
  // name it put into SCR-EVENT.
  std::string run_turn(char* block);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Input {
    const ClaimField* entry;
    QLineEdit* line = nullptr;
    QComboBox* choice = nullptr;
    std::string delivered;  // the block's characters as last delivered or shown
  };
  struct Page {
    QLabel* note = nullptr;
    QWidget* figures = nullptr;
  };

  QWidget* build_claim_panel();
  QWidget* build_return_code_panel();
  QWidget* build_final_payment_page();
  QWidget* build_calculations_page();
  QWidget* build_message_area();
  QWidget* build_buttons();
  QLabel* figure(const char* object_name, bool right_aligned = true);

  void load(const char* block);
  void load_input(Input& input, const std::string& raw);
  void show_results(const char* block);
  std::optional<std::string> keyed(const Input& input) const;
  void request(const char* event);
  void show_help();
  void mark_changed();
  void refresh_return_code();
  QWidget* widget_of(const Input& input) const;

  std::vector<Input> inputs_;
  std::vector<std::optional<std::string>> outgoing_;
  bool loaded_once_ = false;
  bool attempted_ = false;        // a "CLAIM" was returned in this run
  bool changed_after_pricing_ = false;
  std::string rtc_;
  int results_state_ = 0;

  QLabel* entry_problem_ = nullptr;
  QFrame* code_box_ = nullptr;
  QLabel* code_ = nullptr;
  QLabel* meaning_ = nullptr;
  QLabel* changed_note_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  Page final_page_;
  Page calc_page_;
  QFrame* message_area_ = nullptr;
  QLabel* message_ = nullptr;
  QLabel* period_ = nullptr;
  QLabel* version_ = nullptr;
  QDialog* help_ = nullptr;

  QEventLoop* loop_ = nullptr;
  std::string event_;
};

}  // namespace qn::screen_qt
