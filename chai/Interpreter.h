// The engine's own: included only inside chai/ and by the engine's own checks.
// Evaluation of the syntax tree on one thread's stack.
#pragma once

#include "chai/Ast.h"
#include "chai/CallSites.h"
#include "chai/Charges.h"
#include "chai/Core.h"
#include "chai/Limits.h"
#include "chai/StandardNames.h"
#include "chai/TimeBudget.h"
#include "chai/WaitFlag.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace chai {

enum class Flow { Normal, Return, Break, Continue };

// When a task's thread began to run it, on the clock of its run. Until
// then the task is ready but not running: its thread is made and the system
// has not run it yet (on a busy machine, for a while), which is none of the
// script's work: the stretch from its making to its beginning is taken off
// the guard of a run that waits for it (TimeBudget::exclude_from_clock).
class TaskBegin {
public:
    // On the starting thread, before the task's thread is made.
    void made(const RunClock* clock) {
        if (clock != nullptr)
            m_made_at = clock->now();
    }
    // On the task's thread, as it begins (before it waits for the turn).
    void mark(const RunClock* clock) {
        if (clock != nullptr)
            m_began_at = clock->now();
        m_begun.raise();
    }
    // Waits until the task has begun, `limit` at most: when it began (on the
    // clock given to mark), or none when it has not begun yet.
    std::optional<std::chrono::nanoseconds> wait_begun(std::chrono::nanoseconds limit) {
        if (!m_begun.wait(limit))
            return std::nullopt;
        return m_began_at;
    }
    std::chrono::nanoseconds made_at() const { return m_made_at; }
    // When it began (on the clock given to mark), if it has.
    std::optional<std::chrono::nanoseconds> began_at() const {
        if (!m_begun.raised())
            return std::nullopt;
        return m_began_at;
    }

private:
    WaitFlag m_begun;
    std::chrono::nanoseconds m_made_at{0};
    std::chrono::nanoseconds m_began_at{0};
};

// Which async task a run is, for the waits among its engine's tasks
// (stdlib/Async.cpp): the task it waits for at the moment, if any (read and
// written with the engine's turn held), and whether its thread has begun.
struct TaskWaits {
    const TaskWaits* waits_for = nullptr;
    TaskBegin begin;
    // What the task counted as its work on its share while a waiting run
    // ran it on its own thread (that run leaves it out of its own).
    std::chrono::nanoseconds counted_on_waiter{0};
};

class Interp {
public:
    Interp(Core& core, Stack& stack) : core(core), stack(stack) {}
    // The steps taken since the last look at the bounds count on the share
    // too, however the run ended, and so does its work when tasks of the
    // share go on.
    ~Interp() {
        settle_steps();
        if (share != nullptr && time.bounded() && core.running_tasks() > 0)
            time.settle(**share);
    }
    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    // Starts a run: counts steps, time and memory against the engine's
    // limits. Its steps and its work count on `share` together with those
    // of every run of the share (a host's run and the tasks started from
    // it). On the clock, a task may take `clock_left`, what its starter had
    // left; a host's run counts from `clock_from` when it waited for its
    // engine. `now`: the clock read just before, when it was.
    void start_run(const RunShareRef& share,
                   std::optional<std::chrono::nanoseconds> clock_left = std::nullopt,
                   std::optional<std::chrono::nanoseconds> clock_from = std::nullopt,
                   std::optional<std::chrono::nanoseconds> now = std::nullopt);
    // Ends a run that went well: one more look at its time and at what it
    // allocated, however few steps it took; over either, it ends with a
    // budget_error at its last statement (of `filename` when it has none).
    void end_run(const std::string& filename);
    // Ends the run when its engine closes or is stopped, or its time is up
    // (for waits; the steps are looked at by the next step). With
    // `at_last_reading`, its time at the clock's last reading (the run did
    // nothing since: TimeBudget::over).
    void poll(const Node* at, bool at_last_reading = false);
    // The part of poll() that ends the run when its engine closes or is
    // stopped: looked at again each time the run takes the turn back.
    void poll_stop(const Node* at);
    // Between the pieces of a large value's freeing (look_at_stop_freeing,
    // Limits.h): when the run was stopped, its next step ends it, and the
    // stop waiting for its turn waits no longer.
    void note_stop_freeing() noexcept;
    // Counts the steps taken since the last count on the run's share; done
    // before the engine's turn may go to another run of the share, so that
    // the share's count is exact whenever the turn is taken.
    std::uint64_t settle_steps() noexcept;
    // settle_steps(), and ends the run once its share is past the step bound.
    void check_steps(const Node* at);
    // Counts the steps and the work of the run on its share before the
    // engine's turn is let go (a wait for a task).
    void settle_turn(TimeBudget::Meanwhile meanwhile = TimeBudget::Meanwhile::Waits,
                     bool at_last_reading = false) noexcept;
    // The run counts nothing more on its share (its end counted all of it).
    void leave_share() noexcept { share = nullptr; }
    // The turn was taken again: the run's work counts from here.
    void resume_turn(TimeBudget::Meanwhile meanwhile = TimeBudget::Meanwhile::Waits,
                     std::chrono::nanoseconds others_work = std::chrono::nanoseconds(0)) {
        time.resume(meanwhile, others_work);
    }
    // Lets the engine's other threads waiting for its turn have it, the
    // run's steps and work counted on its share first; ends the run (at
    // `at`) when its engine was closed or stopped meanwhile.
    void yield_turn(const Node* at);
    // The next step at which the bounds are looked at: within the time
    // budget's look interval (kCheckEvery steps for a run of no time
    // bound), and no later than the step that passes the step bound of the
    // run's share (read once the turn is held again after a yield or wait).
    void set_next_check();
    // Counts one step; ends the run when a limit is passed.
    void tick(const Node* at) {
        if (++steps >= next_check)
            check_budget(at);
    }

    // Counts n steps of work done inside a built-in function (elements it
    // visits or makes, text it reads or writes: chai/Limits.h,
    // charge_steps) and looks at the bounds when a look is due, as tick()
    // does. Other threads are not let in from inside a built-in function:
    // they get their turn once it returns (yield_owed).
    void charge(std::uint64_t n) {
        steps += n;
        if (steps >= next_check)
            check_work();
    }
    // charge() where nothing may throw: the bounds are looked at by the
    // next step or charge.
    void note(std::uint64_t n) noexcept {
        steps += n;
        if (steps >= next_check)
            next_check = steps;
    }

    // Evaluates the statements of a file or eval string in the current scope.
    Value eval_top(const Node& root);
    Value eval(const Node& n);
    // Runs f, the evaluation of n, as eval() does: within the nesting
    // bound, counted as a step, with budgets spent inside reported at n.
    template <class F> Value guarded(const Node& n, F&& f) {
        if (eval_depth >= kMaxEvalDepth)
            fail_depth(&n);
        tick(&n);
        struct Depth {
            int& d;
            explicit Depth(int& x) : d(++x) {}
            ~Depth() { --d; }
        } guard(eval_depth);
        try {
            return f();
        } catch (const exception::budget_error& e) {
            // Budgets spent where no node is known (memory, sizes, waits)
            // are reported at the innermost expression being evaluated.
            if (e.start_position.line != 0)
                throw;
            over_budget(&n, e.reason);
        } catch (const std::bad_alloc&) {
            over_budget(&n, "Out of memory");
        }
    }
    // Evaluates a statement whose value is not needed.
    void exec(const Node& n);

    // Dispatches among overloads; throws eval_error at `at` when none fits.
    Value call(const Overloads& fs, std::span<Value> args, const std::string& name, const Node* at);
    // The overload of fs a call with args goes to, or null.
    const Function* pick(const Overloads& fs, std::span<Value> args);
    // pick() for overloads found by resolve() (so held by the engine's
    // tables), remembered per call site and argument types while the
    // tables are unchanged.
    const Function* pick_at(const Node& site, const Overloads& fs, std::span<Value> args);
    // Calls the picked overload; null is the dispatch error for `name`.
    // With `dead_args`, nothing reads args after the call: the function may
    // take them (Function::call_taking).
    Value call(const Function* chosen, std::span<Value> args, const std::string& name,
               const Node* at, bool dead_args = false);
    // Calls a function value (a "Function" or anything callable).
    Value call_value(const Value& f, std::span<Value> args, const Node* at);
    // Calls the function `name` if it exists; nullopt-like: sets found.
    Value call_named(const std::string& name, std::span<Value> args, const Node* at);
    // lhs = rhs as a script's assignment makes it, for a built-in function
    // (foldl's accumulator): its errors are reported at the script's call
    // of that function, as the function's other failures are.
    void assign_in_call(Value& lhs, const Value& rhs);

    // The text of a value, as to_string gives it (errors reported at `at`).
    std::string to_string(const Value& v, const Node* at = nullptr);
    // The text the standard library's to_string gives a number, string or
    // bool (v is one of them), as a fresh value: the text made in its box.
    Value standard_text_value(const Value& v);
    std::string type_name(const Value& v) const;
    // The uncaught throw of v, its text showing the value.
    ThrownValue thrown(const Value& v) const;
    bool equals(const Value& a, const Value& b, const Node* at);
    bool truth(const Value& v, const Node& at);
    // Evaluates a condition to a bool without boxing comparisons of numbers.
    bool condition(const Node& n);
    // The variables of the running function or top-level code when the
    // stack holds as many as the names of a shaped node were placed with
    // (chai/Shapes.h).
    inline Var* placed_frame(const Node& n);
    // A condition of the IntCompare shape on ints: 0 or 1; -1 when its
    // values are not ints where the parse placed them.
    inline int compare_shaped(const Node& n);
    // Runs a statement of an int shape: false, with nothing evaluated, when
    // it has none or its values are not ints where the parse placed them.
    inline bool exec_shaped(const Node& n);
    // exec() of a block. The four defined in chai/ShapePaths.h.
    inline void exec_block(const Node& n);
    // The value of a literal or a local variable without copying its handle.
    [[gnu::always_inline]] const Value* peek(const Node& n) {
        if (n.kind == NodeKind::Literal)
            return &n.value;
        if (n.kind == NodeKind::Id)
            if (Var* v = local(n))
                return &v->value;
        return nullptr;
    }
    // The number a literal, a local variable or arithmetic on them gives,
    // without boxing; arithmetic results go to `scratch`. Null when the
    // expression is anything else (nothing has been evaluated then).
    // Both defined in chai/NumericPaths.h.
    inline const Box* num_operand(const Node& n, Box& scratch);
    // x.size() of a local variable or literal holding a string, Vector or
    // Map while size is the standard library's: the count in `out`, with
    // the steps eval() counts for the call (after one for `first`, the
    // statement around it, when given); null, with nothing done, when n is
    // anything else.
    const Box* size_operand(const Node& n, Box& out, const Node* first = nullptr);
    inline const Box* num_arithmetic(const Node& n, Box& scratch);

    [[noreturn]] void fail(const Node* at, const std::string& why,
                           const std::string& detail = {}) const;
    // fail() for a call of a name that fails (nothing of the name, or no
    // form that takes its arguments): at the call's name (Node::name_place).
    [[noreturn]] [[gnu::cold]] void fail_call(const Node& n, const std::string& why,
                                              const std::string& detail = {}) const;
    // The dispatch error of a call of `name` that no function takes.
    [[noreturn]] [[gnu::cold]] void fail_dispatch(const Node* at, const std::string& name,
                                                  std::span<Value> args,
                                                  bool at_name = false) const;
    // fail() for nesting past kMaxEvalDepth; kept out of line, off the
    // evaluator's busy paths.
    [[noreturn]] [[gnu::noinline]] [[gnu::cold]] void fail_depth(const Node* at) const;
    // fail() for a C++ failure: the error keeps the failure's kind for typed catches.
    [[noreturn]] void fail_cpp(const Node* at, const std::exception& e) const;
    // The error fail() raises; without a node, at the script's innermost
    // call when place_in_call, else at line 0.
    exception::eval_error error_at(const Node* at, const std::string& why,
                                   const std::string& detail, bool place_in_call) const;
    // Where error_at() places an error without a node, at the script's
    // innermost call: its file's name and its place, with no report made.
    std::pair<std::string, FilePosition> call_place() const;
    // The script's innermost call with a place, set into `where_file` and
    // `where` when there is one: the frames after it.
    CallSites::const_reverse_iterator innermost_call(const std::string*& where_file,
                                                     FilePosition& where) const;

    Core& core;
    Stack& stack;
    const std::string* file = nullptr;
    int depth = 0;
    int eval_depth = 0;
    int native_depth = 0;
    // A look at the bounds inside a built-in function passed over letting
    // other threads in: call() does it when the function returns.
    bool yield_owed = false;
    std::uint64_t steps = 0;
    std::uint64_t next_check = ~std::uint64_t{0};
    // The run's time: its work on the share, and the clock's guard.
    TimeBudget time;
    // The async task the run is; null: a host's run.
    TaskWaits* task = nullptr;
    // What the run shares its budget with (null: not started as a run), and
    // how many of its steps are counted there.
    const RunShareRef* share = nullptr;
    std::uint64_t settled_steps = 0;
    Limits limits;
    MemoryBudget memory;
    Flow flow = Flow::Normal;
    Value ret;
    // Call sites of the script functions being run, for error reports.
    CallSites calls;
    // The object a function held in an attribute is being called on.
    const Value* pending_this = nullptr;
    // The statement of the run's own file (or eval string) evaluated last,
    // its tree and file: where a run found over a bound at its end stopped.
    const Node* last_statement = nullptr;
    const std::string* last_statement_file = nullptr;
    NodePtr last_root;

    // Ends the variables of stack from index size on.
    static void drop_vars(Stack& stack, size_t size);
    // Scope handling for blocks and calls.
    struct ScopeGuard {
        Stack& s;
        size_t size, scope_base;
        explicit ScopeGuard(Stack& st) : s(st), size(st.vars.size()), scope_base(st.scope_base) {
            s.scope_base = size;
        }
        ~ScopeGuard() {
            if (s.vars.size() != size)
                drop_vars(s, size);
            s.scope_base = scope_base;
        }
    };

    // What a name that is not a local variable stands for in the engine's
    // tables: whether a global object has it, and its functions. Answered
    // from the run's own cache while the tables are unchanged. The entry
    // is overwritten by the next look-up: copy what is needed.
    struct NameEntry {
        size_t hash = 0;
        std::uint64_t generation = 0; // 0: empty
        std::string name;
        bool global = false;
        std::shared_ptr<const Overloads> functions;
    };
    const NameEntry& resolve(const std::string& name, size_t hash);
    const NameEntry& resolve(const std::string& name) { return resolve(name, name_hash(name)); }

    Var* find_local(const std::string& name);
    Var* find_local(const std::string& name, size_t hash) {
        Var* vars = stack.vars.data();
        for (size_t i = stack.vars.size(); i > stack.frame_base;) {
            --i;
            if (vars[i].hash == hash && same_name(vars[i].name(), name))
                return &vars[i];
        }
        return nullptr;
    }
    // The local variable an Id names: at the place the parse worked out
    // when the stack holds as many variables as the parse expected there,
    // else by name. Variables only come and go in the order the body is
    // written, or in addition to it (eval, use), so the expected count
    // means the expected layout; the hash is checked all the same.
    Var* local(const Node& id) {
        if (id.slot >= 0) {
            const size_t at = stack.slot_base + static_cast<size_t>(id.slot);
            if (stack.vars.size() - at == static_cast<size_t>(id.slot_count - id.slot)) {
                Var& v = stack.vars[at];
                if (v.hash == id.hash)
                    return &v;
            }
        }
        return find_named(id);
    }
    // local() when the place is not known or not trusted.
    [[gnu::noinline]] Var* find_named(const Node& id);
    // Declares `name` (whose name_hash() is `hash`) in the innermost scope,
    // after a step per kNamesPerStep variables already in it (each is
    // compared with the name).
    void declare(const std::string& name, size_t hash, Value v, const Node* at);
    static constexpr size_t kNamesPerStep = 16;

    // A container of `size` elements is about to take one more: checks its
    // size and charges the element (chai/Charges.h), or ends the run at `at`.
    void grow_by_one(size_t size, const Node& at) {
        if (!grow_fits(size)) [[unlikely]]
            grow_refused(size, at);
    }
    // grow_by_one() when grow_fits() declined: the checks made one by one,
    // the bound passed reported at `at`.
    [[gnu::noinline]] void grow_refused(size_t size, const Node& at);
    // Ends the run with a budget_error at `at`.
    [[noreturn]] void over_budget(const Node* at, const std::string& why) const;

    // Whether `name` still stands for the standard library's functions only.
    bool standard(StandardName name) {
        return m_standard.unchanged(name, core.generation(),
                                    [&](auto&& f) { core.read(std::forward<decltype(f)>(f)); });
    }

private:
    // What decides which overload takes an argument, but its value.
    struct ArgShape {
        const TypeOps* ops = nullptr;
        NumKind kind = NumKind::None;
        bool is_const = false;
        bool operator==(const ArgShape&) const = default;
    };
    static constexpr size_t kPickArgs = 4;
    struct PickEntry {
        const Node* site = nullptr;
        const Overloads* functions = nullptr;
        std::uint64_t generation = 0;
        size_t count = 0;
        std::array<ArgShape, kPickArgs> shapes;
        // The class of a script object passed first (methods take it).
        std::string first_class;
        const Function* chosen = nullptr;
    };
    static constexpr size_t kPickSlots = 64;
    std::unique_ptr<std::array<PickEntry, kPickSlots>> m_picks;
    static constexpr size_t kNameSlots = 64;
    std::unique_ptr<std::array<NameEntry, kNameSlots>> m_names;
    // Look-ups a run makes before it keeps them.
    static constexpr int kWarmUp = 48;
    int m_uncached_names = 0;
    int m_uncached_picks = 0;
    NameEntry m_direct;
    StandardNames m_standard;

    void check_budget(const Node* at);
    void check_work();
    // The reason the run is over its time (its work or the clock's guard);
    // empty: within both.
    std::string time_over_reason(bool at_last_reading = false);
    Value eval_node(const Node& n);
    Value eval_block(const Node& n);
    Value eval_id(const Node& n);
    Value eval_call(const Node& n);
    Value eval_method(const Node& n);
    Value eval_dot(const Node& n);
    Value eval_index(const Node& n);
    // eval_index(); when `value` (the value of an assignment to n, from a
    // literal or local variable) goes into a new Map entry as the entry is
    // made, stored is set. A string's char is bound to its string
    // (chai/TextChars.h). With `make_entry` false, a Map's missing key
    // gives an undefined value that no entry holds.
    Value index(const Node& n, const Value* value, bool& stored, bool make_entry = true);
    // The value side v of an assignment `=`, as eval() gives it: a Map's
    // element it names that is not there is made, as any read makes it, and
    // its undefined value is no value to assign (assign() refuses it).
    Value assigned_value(const Node& v);
    // eval_assign_general() of c[k] = v.
    Value assign_index(const Node& n);
    // assign_index() of an undefined r (a Map's element read before it was
    // set): the target's entry is made, as the language makes it, and the
    // assignment (which refuses r) follows. Out of line, off assign_index()'s
    // busy path.
    [[gnu::noinline]] [[gnu::cold]] Value assign_undefined(const Node& n, const Value& r);
    // The target of an assignment to an element, c[k] as index() gives it,
    // evaluated as eval() evaluates it.
    Value index_target(const Node& target, const Value* value, bool& stored);
    // c[k] := r (n): the element of a Vector or Map, or an object's
    // attribute, made r itself.
    Value bind_element(const Node& n, const Value& r);
    // l := r (n) where l is a place a value already has (an element, an
    // attribute, a pair's member): l's box is made to hold r's object
    // itself, so every holder of that box sees it, as the language's
    // reference assignment does. Refuses a constant or temporary l and one
    // of another type than r (an undefined l takes any type).
    Value bind_in_place(const Node& n, const Value& l, const Value& r);
    // eval_assign_general() of c[k] op= v (chai/CharPlaces.cpp).
    Value compound_index(const Node& n);
    // The error of an index out of range of a Vector or string, read or
    // written: out_of_range, as the containers' at() raises it.
    [[noreturn]] [[gnu::cold]] void fail_index(const Node& at, long long k, size_t size) const;
    Value eval_binary(const Node& n);
    // eval_binary() of what its number path declines: kept apart, so that
    // the number path is a small function.
    [[gnu::noinline]] Value eval_binary_general(const Node& n);
    // eval_binary() of "text" + to_string(x) or to_string(x) + "text" (n's
    // side text_first or not a string literal).
    Value join_number_text(const Node& n, bool text_first);
    // The binary operator n applied to the values of its sides: handles the
    // caller gives up (a fresh result may be taken over), or the values of
    // literals (constant and never fresh: only read).
    Value binary_of(const Node& n, Value& l, Value& r);
    Value eval_unary(const Node& n);
    Value eval_inc(const Node& n, bool post);
    // ++ or -- (n) of the number in b, its failures reported at n.
    void step_number(const Node& n, Box& b);
    Value eval_assign(const Node& n);
    // eval_assign() once compound_in_place() has declined n.
    Value eval_assign_general(const Node& n);
    Value eval_var(const Node& n);
    // The value a local declaration n gives its variable.
    Value local_value(const Node& n);
    // The copy of v that a declaration (or a container literal's element)
    // at `at` keeps; an undefined value (a Map's element read before it was
    // set) has none and is refused there.
    inline Value declared_copy(Value&& v, const Node& at);
    [[noreturn]] [[gnu::cold]] void fail_no_copy(const Node& at) const;
    Value eval_lambda(const Node& n);
    Value eval_interp(const Node& n);
    Value eval_container(const Node& n);
    Value eval_if(const Node& n);
    Value eval_while(const Node& n);
    Value eval_for(const Node& n);
    Value eval_ranged_for(const Node& n);
    Value eval_switch(const Node& n);
    Value eval_def(const Node& n);
    Value eval_class(const Node& n);
    Value eval_attr(const Node& n);
    Value eval_try(const Node& n);

    void assign(Value& lhs, const Value& rhs, const Node& at);
    // Adds the attribute `name` to a dynamic object (refused when explicit).
    Value new_attribute(const Value& obj, const std::string& name, const Node& at);
    // Whether one of fs accepts args.
    bool takes(const Overloads* fs, std::span<Value> args);
    // method_missing for the call `name` on args[0] that no function takes:
    // false when no method_missing takes the object either.
    bool call_missing(const std::string& name, std::span<Value> args, const Node& n, Value& out);
    // a op= b on a local number without copying handles; null when not applicable.
    const Value* compound_in_place(const Node& n);
    // a op= b on a local number where b is any expression, as
    // eval_assign_general() does it (b first, then the target, looked up
    // again only where b moved the variables): false, with nothing
    // evaluated, when n is anything else.
    bool compound_local(const Node& n);
    // a op= b through the functions of op= or op, when b is no number.
    Value compound_call(const Node& n, Value& l, const Value& r);
    // The compound assignment n (`op=`) of r to the target l, both
    // evaluated.
    Value compound_to(const Node& n, Value&& l, const Value& r);
    // o.a = b and o.a op= b on a number attribute of a local object, in
    // place; null, with nothing done, when not applicable.
    const Value* attribute_in_place(const Node& n);
    Value operator_call(const std::string& op, std::span<Value> args, const Node& at);
};

// Whether n is a call to_string(x) with one argument (whatever the name
// stands for when it runs).
bool is_to_string_call(const Node& n);

// The text of an index out of range of a container of `size` elements.
std::string index_out_of_range(long long k, std::size_t size);

// The error of a copy of an undefined value (a Map's element read before it
// was set) that a declaration, an assignment or a container literal keeps.
inline constexpr const char* kNoCopyOfUndefined =
    "Missing clone or copy constructor for right hand side of equation";

// An index as an integer; floating values out of range give -1 (refused).
inline long long index_of(const Value& i) {
    long double x = num_get<long double>(i.box());
    if (!(x >= 0 && x < 9.2e18L))
        return -1;
    return static_cast<long long>(x);
}

// Adopts a fresh result or copies a value for a new variable.
Value adopt(const Value& v);
// The same for a handle the caller gives up.
Value adopt(Value&& v);

inline Value Interp::declared_copy(Value&& v, const Node& at) {
    if (v.is_undef()) [[unlikely]]
        fail_no_copy(at);
    return adopt(std::move(v));
}
// A copy of an object (a Dynamic_Object, a class object or a namespace):
// its attributes are copied as a declaration copies them, except objects,
// which the copy refers to (so objects holding themselves copy finitely).
DynamicObject copy_object(const DynamicObject& o);
// Whether values of this type are shared by reference rather than copied.
bool shares_by_reference(const Box& b);

} // namespace chai
