// Questions scripts ask about function objects and the engine's tables:
// get_param_types, get_contained_functions, has_guard, get_guard, call,
// get_annotation, get_functions, get_objects, dump_object, dump_system.
#include "chai/Errors.h"
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"
#include "chai/stdlib/TypeInfo.h"

namespace chai::stdlib {

namespace {

// The guard of a script function as a function of its own.
class GuardFunction final : public Function {
public:
    explicit GuardFunction(FunctionPtr of)
        : Function(of->arity(), std::vector<ParamSpec>(of->params().begin(), of->params().end())),
          m_of(std::move(of)) {}
    Value call(Interp& in, std::span<Value> args) const override {
        return Value::make(m_of->guard(in, args));
    }

private:
    FunctionPtr m_of;
};

const Overloads& overloads(const Value& f) {
    return *f.as<FunctionHandle>().overloads;
}

// The one function a handle stands for, or null for an overload set.
FunctionPtr single(const Value& f) {
    const Overloads& list = overloads(f);
    return list.size() == 1 ? list[0] : nullptr;
}

Value handle_of(FunctionPtr f, const std::string& name) {
    auto list = std::make_shared<Overloads>();
    list->push_back(std::move(f));
    return Value::make(FunctionHandle{list, name});
}

Value type_object(TypeInfo ti) {
    return Value::make(std::move(ti), false);
}

std::string signature(Interp& in, const std::string& name, const Function& f) {
    std::string s = name + "(";
    if (f.arity() < 0) {
        s += "...";
    } else {
        for (int i = 0; i < f.arity(); ++i) {
            if (i)
                s += ", ";
            s += type_info_of(in, static_cast<size_t>(i) < f.params().size()
                                      ? f.params()[static_cast<size_t>(i)]
                                      : ParamSpec{})
                     .name;
        }
    }
    return s + ")";
}

} // namespace

void add_function_objects(Tables& t) {
    const ParamSpec fn = param<FunctionHandle>();

    t.add_function("get_param_types",
                   native(1,
                          [](Interp& in, std::span<Value> a) {
                              // The result type comes first: known
                              // for a C++ function, else any value.
                              FunctionPtr one = single(a[0]);
                              Vector out{
                                  type_object(type_info_of(in, one ? one->result() : ParamSpec{}))};
                              const Overloads& list = overloads(a[0]);
                              int arity = list.empty() ? -1 : list[0]->arity();
                              for (auto& f : list)
                                  if (f->arity() != arity)
                                      arity = -1;
                              for (int i = 0; i < arity; ++i) {
                                  ParamSpec p;
                                  auto k = static_cast<size_t>(i);
                                  if (one && k < one->params().size())
                                      p = one->params()[k];
                                  out.push_back(type_object(type_info_of(in, p)));
                              }
                              return Value::make(std::move(out));
                          },
                          {fn}));
    t.add_function("get_contained_functions",
                   native(1,
                          [](Interp&, std::span<Value> a) {
                              Vector out;
                              const Overloads& list = overloads(a[0]);
                              if (list.size() > 1)
                                  for (auto& f : list)
                                      out.push_back(handle_of(f, a[0].as<FunctionHandle>().name));
                              return Value::make(std::move(out));
                          },
                          {fn}));
    t.add_function("has_guard", native(1,
                                       [](Interp&, std::span<Value> a) {
                                           FunctionPtr f = single(a[0]);
                                           return Value::make(f && f->has_guard());
                                       },
                                       {fn}));
    t.add_function("get_guard", native(1,
                                       [](Interp&, std::span<Value> a) {
                                           FunctionPtr f = single(a[0]);
                                           if (!f || !f->has_guard())
                                               throw exception::runtime_failure(
                                                   "Function does not have a guard");
                                           return handle_of(std::make_shared<GuardFunction>(f),
                                                            "guard");
                                       },
                                       {fn}));
    t.add_function("get_annotation",
                   native(1,
                          [](Interp&, std::span<Value> a) {
                              FunctionPtr f = single(a[0]);
                              return Value::make(f ? f->annotation() : std::string());
                          },
                          {fn}));
    t.add_function("call", native(2,
                                  [](Interp& in, std::span<Value> a) {
                                      Vector args = a[1].as<Vector>();
                                      return in.call_value(a[0], args, nullptr);
                                  },
                                  {fn, param<Vector>()}));

    t.add_function("get_functions", native(0, [](Interp& in, std::span<Value>) {
                       std::vector<std::string> names =
                           in.core.read([](const Tables& tb) { return tb.function_names(); });
                       charge_elements(names.size());
                       in.charge(names.size());
                       Map out;
                       for (auto& n : names)
                           if (auto list = in.core.functions(n))
                               out.emplace(n, Value::make(FunctionHandle{list, n}, false));
                       return Value::make(std::move(out));
                   }));
    t.add_function("get_objects", native(0, [](Interp& in, std::span<Value>) {
                       std::vector<std::string> names =
                           in.core.read([](const Tables& tb) { return tb.global_names(); });
                       charge_elements(names.size() + in.stack.vars.size());
                       in.charge(names.size() + in.stack.vars.size());
                       Map out;
                       for (auto& n : names) {
                           Value g(nullptr);
                           if (in.core.global(n, g))
                               out[n] = g;
                       }
                       // The variables the running code can see; inner ones hide outer.
                       auto& vars = in.stack.vars;
                       for (size_t i = in.stack.frame_base; i < vars.size(); ++i)
                           out[vars[i].name()] = vars[i].value;
                       return Value::make(std::move(out));
                   }));
    t.add_function("dump_object", native(1, [](Interp& in, std::span<Value> a) {
                       std::string s = "Object type: " + in.type_name(a[0]) + "\n";
                       if (a[0].is<DynamicObject>()) {
                           // A copy: to_string of an attribute may run script code.
                           Map attrs = a[0].as<DynamicObject>().attrs;
                           for (auto& [k, v] : attrs) {
                               in.charge(1);
                               s += "  " + k + ": " + in.type_name(v) + " " +
                                    (v.is_undef() ? std::string() : in.to_string(v)) + "\n";
                               check_size(s.size());
                           }
                       } else if (!a[0].is_undef()) {
                           s += "  value: " + in.to_string(a[0]) + "\n";
                       }
                       write_output(in, s);
                       return Value::void_value();
                   }));
    t.add_function("dump_system", native(0, [](Interp& in, std::span<Value>) {
                       auto [types, names] = in.core.read([](const Tables& tb) {
                           return std::make_pair(tb.type_names(), tb.function_names());
                       });
                       std::string s = "Registered Types:\n";
                       for (auto& n : types)
                           s += "  " + n + "\n";
                       s += "\nFunctions:\n";
                       for (auto& n : names)
                           if (auto list = in.core.functions(n))
                               for (auto& f : *list)
                                   s += "  " + signature(in, n, *f) + "\n";
                       write_output(in, s);
                       return Value::void_value();
                   }));
}

} // namespace chai::stdlib
