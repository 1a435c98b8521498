// The arguments a script function is called with: its parameters take the
// values a call evaluated for it, while values the caller still holds (a
// variable, a container's elements handed over by a built-in function, the
// arguments a guard looked at before the call) stay as they were.
#include "chai/ChaiScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* kDefinitions = R"(
def join_to(s) { var t = s + "x"; return s + "," + t; }
def key_of(s) { var m = Map(); m[s] = 1; return s + ":" + to_string(m.size()); }
def twice(s, t) { var u = s + t; return s + t + u; }
def sign(x) : x > 0 { return "p" + to_string(x); }
def sign(x) { return "n" + to_string(x); }
def bump(x) { x += 1; return x; }
class Countdown {
  var n;
  def Countdown(n) { this.n = n; }
}
def range(Countdown c) { return c; }
def empty(Countdown c) { return c.n <= 0; }
def front(Countdown c) { return c.n; }
def pop_front(Countdown c) { --c.n; }
class Tally {
  var n;
  def Tally() { this.n = 1; }
  def add(k) { this.n += k; }
}
)";

TEST(CallArguments, ReachTheFunctionAndLeaveTheCallersValuesAlone) {
    const struct {
        const char* script;
        const char* result;
    } cases[] = {
        // Fresh strings, plain and as the object of a method-style call: a
        // join or a key made inside leaves the parameter whole.
        {"join_to(to_string(7) + \"a\")", "7a,7ax"},
        {"(to_string(7) + \"a\").join_to()", "7a,7ax"},
        {"key_of(to_string(8) + \"b\")", "8b:1"},
        {"(to_string(8) + \"b\").key_of()", "8b:1"},
        {"twice(to_string(1) + \"c\", to_string(2))", "1c21c2"},
        // A variable passed on is the caller's still: the parameter is the
        // variable's value, not a copy of it.
        {"var v = to_string(3); join_to(v) + v", "3,3x3"},
        {"var i = 4; to_string(bump(i)) + to_string(bump(i + 1)) + to_string(i)", "575"},
        // The guard sees the arguments first, then the overload it lets
        // through or the next one.
        {"var a = 3; sign(a) + sign(-a) + sign(a) + to_string(a)", "p3n-3p33"},
        {"var b = 2; b.sign() + (-b).sign() + to_string(b)", "p2n-22"},
        // Elements a built-in function hands to a script function, which
        // are the container's own.
        {"var w = [1, 2, 3]; for_each(w, fun(x) { x * 2; }); for_each(w, bump); "
         "to_string(w[0] + w[1] + w[2])",
         "9"},
        {"var w = [5, 6]; var m = map(w, bump); to_string(w[0] + w[1]) + to_string(m[0] + m[1])",
         "1313"},
        // One range asked by a ranged for whether it is empty, for its
        // front, then to drop it.
        {"var s = \"\"; for (x : Countdown(3)) { s += to_string(x); } s", "321"},
        // A method's object and its argument.
        {"var t = Tally(); var k = 2; t.add(k); t.add(k + 1); to_string(t.n) + to_string(k)", "62"},
    };
    for (const auto& c : cases) {
        chai::ChaiScript engine;
        engine.eval(kDefinitions);
        EXPECT_EQ(engine.eval<std::string>(c.script), c.result) << c.script;
    }
}

} // namespace
