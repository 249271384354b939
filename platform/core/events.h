#pragma once
// Events are method pointers: an object and one of its methods. Unlike a bare
// std::function they compare equal when object and method are the same, and
// a form description can bind one by the method's published name.

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/exceptions.h"

class TObject;

// Identity of a method: the member pointer's bytes, or a unique number for a
// free function or lambda.
struct TMethodCode {
  std::array<unsigned char, 2 * sizeof(void*)> Bytes{};
  bool operator==(const TMethodCode&) const = default;

  template <class M>
  static TMethodCode Of(M method) {
    static_assert(sizeof(M) <= sizeof(Bytes));
    TMethodCode code;
    std::memcpy(code.Bytes.data(), &method, sizeof(M));
    return code;
  }
  static TMethodCode Unique() {
    static std::atomic<uint64_t> next{1};
    TMethodCode code;
    uint64_t n = next++;
    std::memcpy(code.Bytes.data() + sizeof(void*), &n, sizeof(n));
    return code;
  }
};

// An event with its signature erased: what property tables and the form
// reader pass around.
struct TMethod {
  const void* Data = nullptr;
  TMethodCode Code;
  const std::type_info* Signature = nullptr;
  std::shared_ptr<const void> Call;  // a std::function of the signature

  bool Assigned() const { return Call != nullptr; }
  bool operator==(const TMethod& other) const {
    return Data == other.Data && Code == other.Code && Signature == other.Signature;
  }
};

template <class Sig>
class TEvent;

template <class R, class... Args>
class TEvent<R(Args...)> {
public:
  using Function = std::function<R(Args...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) {}
  // A method of an object; a virtual method dispatches to the override.
  template <class C, class Owner>
  TEvent(C* object, R (Owner::*method)(Args...)) {
    FMethod.Data = object;
    FMethod.Code = TMethodCode::Of(method);
    FMethod.Signature = &typeid(R(Args...));
    FMethod.Call = std::make_shared<const Function>(
        [object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); });
  }
  // A free function or lambda; equal only to copies of itself.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F, Args...>>>
  TEvent(F function) {
    FMethod.Code = TMethodCode::Unique();
    FMethod.Signature = &typeid(R(Args...));
    FMethod.Call = std::make_shared<const Function>(std::move(function));
  }

  static TEvent FromMethod(const TMethod& method) {
    if (method.Assigned() && method.Signature != &typeid(R(Args...)) &&
        (!method.Signature || *method.Signature != typeid(R(Args...))))
      throw EPropertyError("Method signature does not match the event");
    TEvent event;
    event.FMethod = method;
    return event;
  }
  const TMethod& ToMethod() const { return FMethod; }

  bool Assigned() const { return FMethod.Assigned(); }
  explicit operator bool() const { return Assigned(); }
  const void* Data() const { return FMethod.Data; }

  // An unassigned event does nothing. The handler is held for the call, so
  // it may clear or reassign its event, or free the event's owner.
  R operator()(Args... args) const {
    std::shared_ptr<const void> call = FMethod.Call;
    if (!call) {
      if constexpr (std::is_void_v<R>) return;
      else return R{};
    }
    return (*static_cast<const Function*>(call.get()))(std::forward<Args>(args)...);
  }
  bool operator==(const TEvent& other) const { return FMethod == other.FMethod; }
  bool operator==(std::nullptr_t) const { return !Assigned(); }

private:
  TMethod FMethod;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;
