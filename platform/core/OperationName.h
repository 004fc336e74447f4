#pragma once
// Names a component's operation for an error report ("Intro::MissionStatement()"), from the
// member pointer a delayed call or a sequence was started with. Only errors ask, so the cost is
// paid when something has already gone wrong.
#include <cstddef>
#include <cstring>
#include <string>
#include <typeinfo>

namespace platform {

namespace detail {
// `member` holds the bytes of a pointer to a member function of `owner`.
std::string nameOperation(const unsigned char* member, std::size_t size,
                          const std::type_info& owner);
}  // namespace detail

using OperationNamer = std::string (*)(const unsigned char* member);

template <class Member>
struct OperationNameOf;

template <class T, class R, class... Params>
struct OperationNameOf<R (T::*)(Params...)> {
  static std::string name(const unsigned char* member) {
    return detail::nameOperation(member, sizeof(R(T::*)(Params...)), typeid(T));
  }
};

}  // namespace platform
