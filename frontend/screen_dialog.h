#pragma once
// The screen layer as the dialog loop sees it: one call per dialog turn with
// the control block and the data block, returning when the user has
// triggered an event (or with an error code in the control block).  The
// real one is the entry `int DSGRUN(char* control_block, char* data_block)`
// of the screen-layer library, loaded by name.

namespace qn::frontend {

class ScreenDialog {
 public:
  virtual ~ScreenDialog() = default;
  virtual int run(char* control_block, char* data_block) = 0;
};

// Calls a loaded DSGRUN entry.
class LoadedScreenDialog : public ScreenDialog {
 public:
  using Entry = int (*)(char*, char*);
  explicit LoadedScreenDialog(Entry entry) : entry_(entry) {}
  int run(char* control_block, char* data_block) override { return entry_(control_block, data_block); }

 private:
  Entry entry_;
};

}  // namespace qn::frontend
