// Embedding interface: a host (the editor) may include this header.
// The engine as a host uses it: create it, add values, types and functions,
// evaluate strings and files, take and set its state.
#pragma once

#include "chai/Convert.h"
#include "chai/Errors.h"
#include "chai/FileRoot.h"
#include "chai/Limits.h"
#include "chai/Module.h"
#include "chai/RunClock.h"
#include "chai/State.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace chai {

class Core;
struct Node;
class TreeAccount;
struct AwaitedTree;

using ModulePaths = std::vector<std::string>;
using UsePaths = std::vector<std::string>;

// Selects the constructor that loads the standard library as a module.
struct LoadStdlibModule {};

// What a host's run calls inside the engine's turn (ChaiScript::eval_file).
struct RunHooks {
    std::function<void()> prepare;
    std::function<void(const std::exception_ptr&)> ended_with;
};

class ChaiScript {
public:
    // An engine with the compiled-in standard library. Scripts' eval_file and
    // use reach only files inside the use paths (the working folder when
    // none are given). With a bounded root, every script file the engine
    // reads (the host's eval_file too) must really lie inside the root's
    // folder, links followed (FileRoot.h).
    explicit ChaiScript(ModulePaths module_paths = {}, UsePaths use_paths = {}, FileRoot root = {});
    // An engine without a compiled-in standard library: it loads the module
    // "chaiscript_stdlib-<version>" from the module paths, or throws
    // load_module_error.
    ChaiScript(LoadStdlibModule, ModulePaths module_paths = {}, UsePaths use_paths = {},
               FileRoot root = {});
    ~ChaiScript();
    ChaiScript(const ChaiScript&) = delete;
    ChaiScript& operator=(const ChaiScript&) = delete;

    // Adds a value under a name to the current scope of the calling thread;
    // a name already there is bound to the new value instead.
    ChaiScript& add(const Value& v, const std::string& name);
    ChaiScript& add(FunctionPtr f, const std::string& name);
    ChaiScript& add(const TypeRegistration& t, const std::string& name);
    ChaiScript& add(const ModulePtr& m);
    ChaiScript& add_global(const Value& v, const std::string& name);
    ChaiScript& add_global_const(const Value& v, const std::string& name);

    Value eval(const std::string& script, const std::string& filename = "__EVAL__");
    template <class T> T eval(const std::string& script) { return boxed_cast<T>(eval(script)); }
    // Evaluates a whole file; throws file_not_found_error when it cannot be
    // read. The engine's first load of a file (the first, or one after
    // another file) is read and parsed outside the run's budget; loading the
    // same file again is part of the run, its time and steps (reading and
    // parsing it again when it changed: chai/FileCache.h). It throws an
    // eval_error whose reason is that of file_outside_root_error when it lies outside the engine's
    // root, or that of file_name_error when the name holds a control character.
    Value eval_file(const std::string& path);
    // The same, with `prepare` (set_state, say) called first with the
    // engine's turn, inside the run: the run's clock is read before it waits
    // for its engine, so that the wait and `prepare` are the run's time, and
    // what `prepare` replaces goes as the engine's.
    Value eval_file(const std::string& path, const std::function<void()>& prepare);
    // The same with `hooks`: `prepare` as above, and `ended_with` called
    // with the run's error, if it ends with one, still inside its turn: a
    // host that stops a failed script (stop_tasks) does it there, before
    // a task of the script waiting for the turn can take it.
    Value eval_file(const std::string& path, const RunHooks& hooks);
    // The same, with the host's parse of the file (its first, or its first
    // since it changed) going on only until `clock` reads `until`, looked
    // at after each top-level statement: a parse not done by then is kept
    // by the process's cache, nothing runs and false is returned; the next
    // call goes on with it (afresh once the file has changed), and so does
    // any other load of the file, which parses it whole. A parse that ends
    // past `until` (its tree's own passes done after its last statement)
    // runs nothing either: the tree is run by the next call. A host that runs
    // its scripts within a frame's time spreads a large file's parse over
    // frames so. True once the file has run (its errors thrown as
    // eval_file throws them). Between a call that returns false and the
    // engine's next such call (or its end), the file's tree is not let go
    // to make room for another file's parse: a file with no room is
    // refused instead ("Parsed script files past their bound"), so that
    // files that cannot all be held are never parsed again and again for
    // each other. A file whose tree is ready runs at once: the call gives
    // time only to parses (another file's under way first, and the letting
    // go of stopped ones: let_go_stopped_parses()), and none begins once
    // `until` is reached; a top-level statement is parsed whole, so a call
    // may end past `until` by one statement's parse.
    bool eval_file_parsed_by(const std::string& path, const RunHooks& hooks, const RunClock& clock,
                             std::chrono::nanoseconds until);
    template <class T> T eval_file(const std::string& path) {
        return boxed_cast<T>(eval_file(path));
    }
    // Evaluates a file found in the use paths once per state.
    Value use(const std::string& file);

    // Calls `body` (which runs the engine: set_state, eval_file, ...) with
    // the engine's turn when it is free, without waiting: false, and nothing
    // called, while another thread (one of its async tasks) runs in it or
    // waits for it. A host that runs a script each frame puts the script off
    // to a later frame then, rather than waiting for the engine uncounted.
    bool run_if_free(const std::function<void()>& body);
    // The same, waiting for the engine's turn until `clock` reads `until`
    // at most (a time on that clock): false, and nothing called, when the
    // turn did not come by then. A host that runs a script each frame waits
    // no longer than its frame's script time for a task of the script to
    // let go of the engine at its next look at its bounds. The turn is held
    // by `body`'s runs as their own (their errors reach the caller).
    bool run_when_free(const std::function<void()>& body, const RunClock& clock,
                       std::chrono::nanoseconds until);

    // Ends every run and async task of the engine (the script was stopped,
    // say): no task of a run begun before starts any more, and once it
    // returns no step of them runs. A task that holds the engine's turn is
    // waited for until its next look at its bounds, where it ends (within
    // a few thousand steps; a task inside a host function that blocks holds
    // this call as long). The host's next run begins fresh. The same as
    // mark_stop() then wait_for_stop().
    void stop_tasks();
    // The two halves of stop_tasks(), for a host stopping many engines at
    // once: it marks every engine first, so that the tasks of all of them
    // end at their next look at their bounds side by side, and only then
    // waits for each. mark_stop() returns at once; once wait_for_stop() has
    // returned no step of the engine's runs and tasks begun before the mark
    // runs.
    void mark_stop();
    void wait_for_stop();
    // Every step the engine's runs and tasks have taken (the host's runs,
    // every task and the tasks they started), for a host's statistics.
    std::uint64_t steps_done() const;
    // The engine's async tasks whose work is not done yet.
    int running_tasks() const;

    // Functions, function objects, types, global objects, used files and
    // loaded modules. The current scope is not part of the state. Setting
    // it takes the engine's turn (it waits for a task running in it): what
    // it replaces was made by runs, and goes as theirs.
    EngineState get_state() const;
    void set_state(const EngineState& state);

    // The bounds of every run (each eval, eval_file and use, and each async
    // task): steps, time, memory, container size and tasks. A run past one
    // ends with exception::budget_error (an eval_error scripts cannot
    // catch). Set them while nothing runs.
    void set_limits(const Limits& limits);
    const Limits& limits() const;

    // What the engine holds between runs, as its bound max_kept counts it:
    // the bytes its runs and tasks allocated and have not given back, and
    // the trees of the script files its functions keep (as its last run
    // ended).
    std::int64_t kept_bytes() const;

    // Where print and puts write (standard output by default).
    void set_print_handler(std::function<void(const std::string&)> handler);

    std::vector<std::string> function_names() const;
    // The counts of arguments the functions of each name take, a method's
    // object counted (-1: any count), for a host's look at a script's calls
    // before it runs.
    std::map<std::string, std::vector<int>> function_arities() const;
    // The names of the engine's global objects (the bind placeholder `_`,
    // the types' `*_type` values, what add_global and scripts made global).
    std::vector<std::string> global_names() const;
    std::vector<std::string> loaded_modules() const;

private:
    std::shared_ptr<Core> m_core;
    // The tree of the file the host's eval_file loaded last, and who counts
    // it (its host, not the engine's share: KeptTrees.h).
    TreeAccount* own_tree();
    // Runs the host's file, parsed as `ast`.
    Value run_file(const std::string& path, std::shared_ptr<const Node> ast, const RunHooks& hooks);
    std::mutex m_loaded_mutex;
    std::shared_ptr<const Node> m_loaded_tree;
    // The host's wait for the file eval_file_parsed_by has not run yet.
    std::shared_ptr<const AwaitedTree> m_awaited;
};

// Lets go of the trees, part made, of the host parses that stopped (a
// syntax error, the bound of all trees, their file changed:
// eval_file_parsed_by), a top-level statement at a time, until `reached`
// says its time is spent (asked before each, and only when there is any to
// let go of): whether none is left. The calls of eval_file_parsed_by that
// parse let go of them first as well; a host gives this the time its
// scripts leave, so that they go even when no file is parsed any more, and
// never in the time of a script whose tree is ready.
bool let_go_stopped_parses(const std::function<bool()>& reached);

} // namespace chai
