#pragma once

#include <memory>
#include <type_traits>

#include "Extended.h"

namespace USeekQNEq {

// A real function of a real argument as the solvers call it: a reference to a
// function or to a callable object (a search's distribution, a test's
// function), called through one pointer as a plain function would be, with
// nothing copied or allocated. The callable must outlive the reference; a
// temporary passed to a solver lives until the solver returns.
class RealFunction {
 public:
  RealFunction(Extended (*function)(Extended)) noexcept : target_(function), call_(CallFunction) {}

  template <class F,
            std::enable_if_t<
                std::is_class_v<std::remove_reference_t<F>> && !std::is_same_v<std::decay_t<F>, RealFunction>, int> = 0>
  RealFunction(F&& callable) noexcept
      : target_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
        call_(CallObject<std::remove_reference_t<F>>) {}

  Extended operator()(Extended x) const { return call_(target_, x); }

 private:
  union Target {
    explicit Target(void* callable) : object(callable) {}
    explicit Target(Extended (*f)(Extended)) : function(f) {}
    void* object;
    Extended (*function)(Extended);
  };

  static Extended CallFunction(Target target, Extended x) { return target.function(x); }

  template <class F>
  static Extended CallObject(Target target, Extended x) {
    return (*static_cast<F*>(target.object))(x);
  }

  Target target_;
  Extended (*call_)(Target, Extended);
};

}  // namespace USeekQNEq
