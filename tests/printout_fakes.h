#pragma once
// Test doubles of the printing side's platform: a record file that keeps
// what is written and answers statuses from a script, a file system that
// records its calls, a print service with a set answer and a clock set by
// hand.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/print_service.h"
#include "platform/record_file.h"

namespace qn::testing {

class FakeRecordFile : public platform::RecordFile {
 public:
  struct Written {
    std::string record;
    int lines;
  };

  platform::FileStatus open_answer = platform::file_ok;
  platform::FileStatus close_answer = platform::file_ok;
  // Answers of particular writes by their number from 0 within one print;
  // every other write answers "00".
  std::map<int, platform::FileStatus> write_answers;

  std::vector<std::string> opened_paths;
  std::vector<Written> written;  // the records of the last open
  int writes_while_closed = 0;
  int closes = 0;
  bool open = false;

  platform::FileStatus open_output(std::string_view path) override {
    opened_paths.emplace_back(path);
    if (open_answer[0] == '0') {
      open = true;
      written.clear();
    }
    return open_answer;
  }
  platform::FileStatus write_after_advancing(std::string_view record, int lines) override {
    if (!open) ++writes_while_closed;
    int n = static_cast<int>(written.size());
    written.push_back({std::string(record), lines});
    auto it = write_answers.find(n);
    return it == write_answers.end() ? platform::file_ok : it->second;
  }
  platform::FileStatus close() override {
    ++closes;
    if (close_answer[0] == '0') open = false;
    return close_answer;
  }
  bool is_open() const override { return open; }
};

class FakeFileSystem : public platform::FileSystem {
 public:
  unsigned short create_answer = 0;
  unsigned short delete_answer = 0;
  platform::FileStatus lock_answer = platform::file_ok;
  std::vector<std::string> created;
  std::vector<std::string> deleted;
  std::vector<std::string> locked;
  int unlocks = 0;
  bool held = false;

  platform::FileStatus lock_print_file(std::string_view path) override {
    locked.emplace_back(path);
    held = lock_answer == platform::file_ok;
    return lock_answer;
  }
  void unlock_print_file() override {
    ++unlocks;
    held = false;
  }

  unsigned short create_folder(std::string_view path) override {
    created.emplace_back(path);
    return create_answer;
  }
  unsigned short delete_file(std::string_view path) override {
    deleted.emplace_back(path);
    return delete_answer;
  }
};

class FakePrintService : public platform::PrintService {
 public:
  struct Call {
    std::string path;
    std::string title;
    int options;
    int window;
  };
  std::int32_t answer = 0;
  std::vector<Call> calls;
  std::function<void()> on_call;  // run inside each call, when set

  std::int32_t print_text_file(std::string_view path, std::string_view title, int options,
                               int window) override {
    calls.push_back({std::string(path), std::string(title), options, window});
    if (on_call) on_call();
    return answer;
  }
};

class FixedClock : public platform::Clock {
 public:
  platform::CalendarDate date{2009, 6, 15};
  platform::TimeOfDay time{10, 30};
  platform::CalendarDate today() const override { return date; }
  platform::TimeOfDay time_of_day() const override { return time; }
};

}  // namespace qn::testing
