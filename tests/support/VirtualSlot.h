#ifndef VIRTUALSLOT_H
#define VIRTUALSLOT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace unittest {

// The virtual-table index of a virtual member function. On the Itanium C++ ABI
// (GCC and Clang, MinGW included) a pointer to a virtual member function holds
// 1 + the byte offset of its entry in the table.
template <typename MemberFunction>
std::ptrdiff_t virtualSlot(MemberFunction function) {
  static_assert(sizeof(MemberFunction) == 2 * sizeof(std::uintptr_t), "Itanium pointer to member function");
  std::uintptr_t words[2];
  std::memcpy(words, &function, sizeof(words));
  if ((words[0] & 1u) == 0) {
    return -1;  // not virtual
  }
  return static_cast<std::ptrdiff_t>((words[0] - 1) / sizeof(void*));
}

}  // namespace unittest

#endif
