// Output, text, type queries, cloning, evaluation, function objects and
// exceptions.
#include "chai/Errors.h"
#include "chai/FileCache.h"
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/RunClock.h"
#include "chai/ScriptFile.h"
#include "chai/stdlib/Library.h"
#include "chai/stdlib/Range.h"
#include "chai/stdlib/Text.h"

#include <cstring>
#include <sstream>

namespace chai::stdlib {

namespace {

// The `_` of bind(): marks an argument left open.
struct Placeholder {};

Value describe(Interp& in, const Value& v) {
    // An undefined value (a Map's element read before it was set) has no
    // text: no to_string takes it, printed alone or inside a container.
    if (v.is_undef())
        in.fail(nullptr, "Error with function dispatch for function 'to_string'",
                "With parameters: (Undefined)");
    // The common cases first: each type test below compares type names.
    if (v.is_number())
        return num_text_value(v.box());
    if (v.is<std::string>())
        return Value::make(v.as<std::string>());
    if (v.is<bool>())
        return Value::make(std::string(v.as<bool>() ? "true" : "false"));
    // Printing elements may run script code (to_string of an object) that
    // changes the container: walk a copy. Each element is a step of the run.
    // A Range shows its remaining elements in walking order, as a Vector.
    if (v.is<Vector>() || v.is<Range>()) {
        TextBuilder s(in);
        s += '[';
        bool first = true;
        Vector items = v.is<Vector>() ? copy_handles(v.as<Vector>()) : elements_of(v);
        for (auto& e : items) {
            in.charge(1);
            s += first ? "" : ", ";
            first = false;
            s += in.to_string(e);
        }
        s += ']';
        return s.finish();
    }
    if (v.is<Map>()) {
        TextBuilder s(in);
        s += '[';
        bool first = true;
        Map items = v.as<Map>();
        for (auto& [k, e] : items) {
            in.charge(1);
            s += first ? "" : ", ";
            first = false;
            s += '<';
            s += k;
            s += ", ";
            s += in.to_string(e);
            s += '>';
        }
        s += ']';
        return s.finish();
    }
    if (const Pair* held = pair_in(v.box())) {
        Pair p = *held;
        TextBuilder s(in);
        s += '<';
        s += in.to_string(p.first);
        s += ", ";
        s += in.to_string(p.second);
        s += '>';
        return s.finish();
    }
    if (v.is<exception::eval_error>())
        return Value::make(std::string(v.as<exception::eval_error>().what()));
    if (v.is<std::runtime_error>())
        return Value::make(std::string(v.as<std::runtime_error>().what()));
    return Value::make(in.type_name(v));
}

Value eval_text(Interp& in, const std::string& text, const std::string& name) {
    // Read and parsed as the run's work, as a script file is.
    NodePtr ast = parse_in_run(text, name);
    return in.eval_top(*ast);
}

std::string script_path(Interp& in, const std::string& file) {
    if (has_control_character(file))
        throw exception::file_name_error(file);
    std::string path = in.core.resolve_path(file);
    if (path.empty())
        throw exception::file_not_found_error(file);
    return path;
}

// The parsed file, shared with every engine that runs it. Reading, hashing
// and parsing it are the script's work: its clock goes on meanwhile and
// they are counted as its steps (FileCache.h), so that a run that reads or
// parses files over and over ends as any other run past its budget.
// With a file root, the file is opened where it lies and read only once the
// opened file is known to lie inside it; errors name the file as the
// script gave it.
NodePtr parsed_file(Interp& in, const std::string& path, const std::string& file) {
    RunFileWork work;
    return in.core.cache().get(path, in.core.file_root(), file, &work);
}

class BoundFunction final : public Function {
public:
    // params: what the open places accept (those of the bound function).
    BoundFunction(Value f, std::vector<Value> bound, const std::vector<ParamSpec>& params)
        : Function(static_cast<int>(params.size()), params), m_f(std::move(f)),
          m_bound(std::move(bound)) {}
    Value call(Interp& in, std::span<Value> args) const override {
        std::vector<Value> full;
        size_t next = 0;
        for (auto& b : m_bound)
            full.push_back(b.is<Placeholder>() ? args[next++] : b);
        return in.call_value(m_f, full, nullptr);
    }
    void values(std::vector<const Value*>& out) const override {
        out.push_back(&m_f);
        for (auto& b : m_bound)
            out.push_back(&b);
    }

private:
    Value m_f;
    std::vector<Value> m_bound;
};

// What print and puts write of v: its text as a C string is written, up
// to a NUL it holds.
std::string printed_text(Interp& in, const Value& v) {
    std::string text = in.to_string(v);
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace

void write_output(Interp& in, const std::string& text) {
    in.charge(text.size() / kTextBytesPerStep);
    in.core.print(text);
}

void add_basics(Tables& t) {
    t.add_type("Placeholder", TypeEntry{&typeid(Placeholder), ops_of<Placeholder>(), nullptr});
    Value placeholder = Value::make(Placeholder{}, false);
    placeholder.box().is_const = true;
    t.set_global("_", placeholder);

    t.add_function("print", untyped_definition(native(1, [](Interp& in, std::span<Value> a) {
                       write_output(in, printed_text(in, a[0]) + "\n");
                       return Value::void_value();
                   })));
    t.add_function("puts", untyped_definition(native(1, [](Interp& in, std::span<Value> a) {
                       write_output(in, printed_text(in, a[0]));
                       return Value::void_value();
                   })));
    // Numbers, strings and bools have typed overloads of their own: a
    // script's untyped to_string does not take them over.
    // Containers, pairs and other values: as the language's guarded
    // definitions for them give it.
    t.add_function("to_string", guarded_definition(native(1, [](Interp& in, std::span<Value> a) {
                       return describe(in, a[0]);
                   })));
    ParamSpec number;
    number.any_number = true;
    t.add_function("to_string",
                   native(1, [](Interp&, std::span<Value> a) { return num_text_value(a[0].box()); },
                          {number}));
    t.add_function("to_string", fun([](const std::string& s) { return s; }));
    t.add_function("to_string", fun([](bool b) { return std::string(b ? "true" : "false"); }));
    t.add_function("type_name", native(1, [](Interp& in, std::span<Value> a) {
                       return Value::make(in.type_name(a[0]));
                   }));
    t.add_function("is_type", native(2,
                                     [](Interp& in, std::span<Value> a) {
                                         const std::string& name = a[1].as<std::string>();
                                         if (in.type_name(a[0]) == name)
                                             return Value::make(true);
                                         TypeEntry te = in.core.type(name);
                                         const TypeEntry* e = te.type ? &te : nullptr;
                                         bool same = e && e->type && a[0].type() &&
                                                     *e->type == *a[0].type();
                                         return Value::make(same);
                                     },
                                     {ParamSpec{}, param<std::string>()}));
    t.add_function("is_var_undef", native(1, [](Interp&, std::span<Value> a) {
                       return Value::make(a[0].is_undef());
                   }));
    t.add_function("is_var_const", native(1, [](Interp&, std::span<Value> a) {
                       return Value::make(a[0].is_const());
                   }));
    t.add_function("clone", guarded_definition(native(1, [](Interp& in, std::span<Value> a) {
                       if (a[0].is<DynamicObject>())
                           return Value::make(copy_object(a[0].as<DynamicObject>()));
                       if (!a[0].is_undef() && !a[0].box().ops->clone)
                           throw exception::runtime_failure("Object cannot be cloned: " +
                                                            in.type_name(a[0]));
                       Value c = a[0].clone();
                       c.box().temp = true;
                       return c;
                   })));
    t.add_function("Dynamic_Object", native(0, [](Interp&, std::span<Value>) {
                       return Value::make(DynamicObject{});
                   }));
    t.add_function("==", fun([](bool a, bool b) { return a == b; }));
    t.add_function("!=", fun([](bool a, bool b) { return a != b; }));

    // Evaluation from scripts; files only from the folders the host allows.
    t.add_function("eval", native(1,
                                  [](Interp& in, std::span<Value> a) {
                                      return eval_text(in, a[0].as<std::string>(), "__EVAL__");
                                  },
                                  {param<std::string>()}));
    t.add_function("eval_file",
                   native(1,
                          [](Interp& in, std::span<Value> a) {
                              std::string path = script_path(in, a[0].as<std::string>());
                              NodePtr ast = parsed_file(in, path, a[0].as<std::string>());
                              return in.eval_top(*ast);
                          },
                          {param<std::string>()}));
    t.add_function("use", native(1,
                                 [](Interp& in, std::span<Value> a) {
                                     std::string path = script_path(in, a[0].as<std::string>());
                                     bool used = in.core.write([&](Tables& tb) {
                                         if (tb.is_used(path))
                                             return true;
                                         tb.add_used(path);
                                         return false;
                                     });
                                     if (used)
                                         return Value::void_value();
                                     NodePtr ast = parsed_file(in, path, a[0].as<std::string>());
                                     return in.eval_top(*ast);
                                 },
                                 {param<std::string>()}));

    // Function objects.
    t.add_function("call_exists", native(-1, [](Interp&, std::span<Value> a) {
                       if (a.empty() || !a[0].is<FunctionHandle>())
                           throw exception::runtime_failure(
                               "call_exists needs a function as its first parameter");
                       for (auto& f : *a[0].as<FunctionHandle>().overloads)
                           if (f->match(a.subspan(1)) != Match::None)
                               return Value::make(true);
                       return Value::make(false);
                   }));
    t.add_function(
        "bind", native(-1, [](Interp&, std::span<Value> a) {
            if (a.empty() || !a[0].is<FunctionHandle>())
                throw exception::runtime_failure("bind needs a function as its first parameter");
            std::vector<Value> bound(a.begin() + 1, a.end());
            for (auto& v : bound)
                bind_name(v);
            // Every parameter is given a value or a placeholder `_`; the
            // bound function takes one argument per placeholder.
            const Overloads& fs = *a[0].as<FunctionHandle>().overloads;
            int arity = fs.empty() ? -1 : fs[0]->arity();
            for (auto& f : fs)
                arity = f->arity() == arity ? arity : -1;
            if (arity >= 0 && static_cast<size_t>(arity) != bound.size())
                throw exception::runtime_failure("bind: the function takes " +
                                                 std::to_string(arity) + " arguments, " +
                                                 std::to_string(bound.size()) + " given");
            std::vector<ParamSpec> open;
            for (size_t i = 0; i < bound.size(); ++i)
                if (bound[i].is<Placeholder>())
                    open.push_back(fs.size() == 1 && i < fs[0]->params().size() ? fs[0]->params()[i]
                                                                                : ParamSpec{});
            auto list = std::make_shared<Overloads>();
            list->push_back(std::make_shared<BoundFunction>(a[0], bound, open));
            return Value::make(FunctionHandle{list, "bound_function"});
        }));
    t.add_function("get_arity", native(1,
                                       [](Interp&, std::span<Value> a) {
                                           auto& list = *a[0].as<FunctionHandle>().overloads;
                                           // Overloads of differing arity: -1, like
                                           // functions taking any number of arguments.
                                           int n = list.empty() ? 0 : list[0]->arity();
                                           for (auto& f : list)
                                               n = f->arity() == n ? n : -1;
                                           return Value::make(n);
                                       },
                                       {param<FunctionHandle>()}));

    // A global made from a script: add_global refuses a name already
    // global, set_global gives it the value. The global holds the value
    // itself, as a reference does.
    for (bool replace : {false, true})
        t.add_function(replace ? "set_global" : "add_global",
                       native(2,
                              [replace](Interp& in, std::span<Value> a) {
                                  const std::string& name = a[1].as<std::string>();
                                  Value existing(nullptr);
                                  if (!replace && in.core.global(name, existing))
                                      throw exception::name_conflict_error(name);
                                  bind_name(a[0]);
                                  in.core.write([&](Tables& tb) { tb.set_global(name, a[0]); });
                                  return Value::void_value();
                              },
                              {ParamSpec{}, param<std::string>()}));

    // add_global_const: a constant global holding a copy of the value;
    // assigning to it is "Error, cannot assign to constant value.".
    t.add_function("add_global_const",
                   native(2,
                          [](Interp& in, std::span<Value> a) {
                              const std::string& name = a[1].as<std::string>();
                              Value existing(nullptr);
                              if (in.core.global(name, existing))
                                  throw exception::name_conflict_error(name);
                              Value kept = a[0].clone();
                              kept.box().is_const = true;
                              bind_name(kept);
                              in.core.write([&](Tables& tb) { tb.set_global(name, kept); });
                              return Value::void_value();
                          },
                          {ParamSpec{}, param<std::string>()}));

    // Exceptions.
    t.add_function(
        "throw", native(1, [](Interp& in, std::span<Value> a) -> Value { throw in.thrown(a[0]); }));
    t.add_function("runtime_error",
                   fun([](const std::string& s) { return std::runtime_error(s); }));
    t.add_function("what", fun([](const std::runtime_error& e) { return std::string(e.what()); }));
    // A script reads a C++ failure's text as it is, and an error of the
    // engine's own (a failed dispatch, a constant assigned to) as
    // `Error: "reason" ` with its detail; pretty_print gives the position
    // too.
    t.add_function("what", fun([](const exception::eval_error& e) { return error_what(e); }));
    t.add_function("reason", fun([](const exception::eval_error& e) { return e.reason; }));
    t.add_function("pretty_print",
                   fun([](const exception::eval_error& e) { return e.pretty_print(); }));
}

} // namespace chai::stdlib
