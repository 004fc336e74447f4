#include "platform/core/OperationName.h"

#include <cxxabi.h>

#include <boost/stacktrace/frame.hpp>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform::detail {
namespace {

std::string demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(name);
}

}  // namespace

std::string nameOperation(const unsigned char* member, std::size_t size,
                          const std::type_info& owner) {
  // A member function pointer is {function address or vtable offset, this adjustment}; which of
  // the two words marks a virtual one differs between processor families.
  std::uintptr_t address = 0;
  std::ptrdiff_t adjustment = 0;
  if (size >= sizeof(address) + sizeof(adjustment)) {
    std::memcpy(&address, member, sizeof(address));
    std::memcpy(&adjustment, member + sizeof(address), sizeof(adjustment));
  }
#if defined(__arm__) || defined(__aarch64__)
  const bool isVirtual = (adjustment & 1) != 0;
#else
  const bool isVirtual = (address & 1) != 0;
#endif
  if (address != 0 && !isVirtual) {
    std::string symbol = boost::stacktrace::frame(reinterpret_cast<const void*>(address)).name();
    if (!symbol.empty()) return symbol;
  }
  return demangled(owner.name()) + (isVirtual ? "::(a virtual operation)" : "::(an operation)");
}

}  // namespace platform::detail
