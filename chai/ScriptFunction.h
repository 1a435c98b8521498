// The engine's own: included only inside chai/ and by the engine's own checks.
// Functions written in the script language: def functions, methods,
// constructors of script classes, and lambdas.
#pragma once

#include "chai/Core.h"
#include "chai/Function.h"
#include "chai/KeptTrees.h"
#include "chai/State.h"

namespace chai {

class ScriptFunction final : public Function {
public:
    enum class Role { Plain, Method, Constructor, Lambda };

    // Made by a run of `engine`, whose share counts the tree of the file
    // `def` belongs to for as long as the function lives (KeptTrees.h).
    ScriptFunction(Core& engine, NodePtr def, std::vector<ParamSpec> specs,
                   std::vector<std::string> names, Role role, std::shared_ptr<ClassInfo> cls,
                   std::vector<Var> captures);

    Value call(Interp& in, std::span<Value> args) const override { return run(in, args, false); }
    Value call_taking(Interp& in, std::span<Value> args) const override {
        return run(in, args, true);
    }
    bool has_guard() const override { return m_guard != nullptr; }
    bool guard(Interp& in, std::span<Value> args) const override;
    std::string annotation() const override { return m_def ? m_def->annotation() : std::string(); }
    void values(std::vector<const Value*>& out) const override {
        for (auto& c : m_captures)
            out.push_back(&c.value);
    }

private:
    struct Frame;
    Value run(Interp& in, std::span<Value> args, bool take) const;
    void bind(Interp& in, std::span<Value> args, const Value* self, bool take) const;

    NodePtr m_def;   // keeps the body (and its file name) alive
    TreeHold m_hold; // let go before m_def
    const Node* m_body;
    const Node* m_guard;
    std::vector<std::string> m_names;
    std::vector<size_t> m_hashes;
    Role m_role;
    std::shared_ptr<ClassInfo> m_class;
    std::vector<Var> m_captures;
};

} // namespace chai
