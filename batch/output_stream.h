#pragma once
// Where the output goes: standard output, or a file written under a
// temporary name in the folder of its final name and renamed to it only when
// the run is complete, so no half file ever stands under that name.  A
// failed write is kept: later writes do nothing, and the reason is told.

#include <cstddef>
#include <string>
#include <string_view>

namespace qn::batch {

class OutputStream {
 public:
  // Standard output.
  OutputStream();
  ~OutputStream();
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  // A file: false with `error` when its temporary file cannot be made.
  bool open_file(const std::string& path);
  bool write(std::string_view bytes);
  // Everything written is with the system already (writes are not
  // buffered here); false once a write failed.
  bool flush();
  // Makes the file stand under its name (a no-op for standard output).
  bool commit();
  // Removes the temporary file (on any failure; also done by the destructor
  // when commit() was not reached).
  void abandon();

  bool good() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& what);
  // Write-back of the file is started every so many bytes.
  static constexpr std::size_t writeback_step = 4 * 1024 * 1024;
  int fd_ = 1;
  std::size_t written_ = 0;
  std::size_t handed_to_disk_ = 0;
  std::string path_;
  std::string temporary_;
  std::string error_;
};

// Removes the temporary file of the run if the process is stopped by a
// signal (interrupt, terminate, hang-up) before the file was committed.
void remove_temporary_file_on_signals();

}  // namespace qn::batch
