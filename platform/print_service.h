#pragma once
// The print service: prints a text file under a document title and answers
// a status from 0 to 24 of the printer message table (0: handed to the
// printer); a larger value is possible and is not reported.

#include <cstdint>
#include <string_view>

namespace qn::platform {

class PrintService {
 public:
  virtual ~PrintService() = default;
  // `path` in the program's fixed form (see record_file.h); `options` and
  // `window` are passed through as the program gives them (4 and 0).
  virtual std::int32_t print_text_file(std::string_view path, std::string_view title,
                                       int options, int window) = 0;
};

}  // namespace qn::platform
