#pragma once
// The bytes a batch writes, gathered in one growing buffer.  A run of small
// writes asks for room once (room(n)) and then copies through the pointer it
// got, with no check of its own; plain appends check the room themselves.
// The buffer keeps its storage when cleared, so a batch reused for the next
// records allocates nothing.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace qn::batch {

class ByteBuffer {
 public:
  // At least `n` bytes writable at the end; the pointer to the first.  Bytes
  // written there count once kept with keep_to().
  char* room(std::size_t n) {
    if (capacity_ - size_ < n) grow(n);
    return data_.get() + size_;
  }
  // The bytes up to `end` (a pointer into the room last asked for) kept.
  void keep_to(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

  void append(std::string_view s) {
    char* p = room(s.size());
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    size_ += s.size();
  }
  void append(const char* s, std::size_t n) { append(std::string_view(s, n)); }
  void push_back(char c) {
    *room(1) = c;
    ++size_;
  }

  std::string_view view() const { return std::string_view(data_.get(), size_); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }

 private:
  void grow(std::size_t n) {
    std::size_t capacity = capacity_ < 4096 ? 4096 : capacity_;
    while (capacity - size_ < n) capacity *= 2;
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace qn::batch
