#include "chai/KeptTrees.h"

#include "chai/FileCache.h"

namespace chai {

namespace {
// The bytes of the process's trees.
std::atomic<std::int64_t> g_process_trees{0};
} // namespace

std::int64_t process_tree_bytes() {
    return g_process_trees.load(std::memory_order_relaxed);
}

TreeAccount::~TreeAccount() {
    // Every function that kept it has let it go before its tree went.
    g_process_trees.fetch_sub(m_bytes, std::memory_order_relaxed);
}

void TreeAccount::counted(std::int64_t bytes) {
    g_process_trees.fetch_add(bytes - m_bytes, std::memory_order_relaxed);
    m_bytes = bytes;
}

void TreeAccount::kept() {
    if (m_keepers.fetch_add(1, std::memory_order_relaxed) == 0)
        g_process_trees.fetch_sub(m_bytes, std::memory_order_relaxed);
}

void TreeAccount::let_go() {
    if (m_keepers.fetch_sub(1, std::memory_order_relaxed) == 1) {
        g_process_trees.fetch_add(m_bytes, std::memory_order_relaxed);
        FileCache::let_go_over_bound();
    }
}

void KeptTrees::hold(TreeAccount& tree) {
    std::lock_guard lock(m_mutex);
    auto [it, made] = m_held.try_emplace(&tree);
    if (it->second.functions++ == 0 && !made)
        --m_idle; // an idle entry held again
}

void KeptTrees::release(TreeAccount& tree) {
    std::lock_guard lock(m_mutex);
    auto it = m_held.find(&tree);
    if (it == m_held.end() || it->second.functions == 0 || --it->second.functions != 0)
        return;
    if (it->second.counted) {
        m_bytes -= tree.bytes();
        tree.let_go();
    }
    it->second.counted = false;
    // A few entries stay for the next functions of their trees (a closure
    // made and let go again and again): their tree may go meanwhile, and a
    // new one take its address, and neither is ever looked at through them.
    if (m_idle < kIdleEntries)
        ++m_idle;
    else
        m_held.erase(it);
}

std::int64_t KeptTrees::settle(const TreeAccount* own, std::int64_t room) {
    std::lock_guard lock(m_mutex);
    std::int64_t bytes = 0;
    for (const auto& [tree, held] : m_held)
        if (tree != own && held.functions > 0)
            bytes += tree->bytes();
    const bool keep = bytes <= room;
    for (auto& [tree, held] : m_held) {
        if (held.functions == 0)
            continue;
        const bool count = keep && tree != own;
        if (count && !held.counted)
            tree->kept();
        else if (!count && held.counted)
            tree->let_go();
        held.counted = count;
    }
    m_bytes = keep ? bytes : 0;
    return bytes;
}

void KeptTrees::give_back() {
    std::lock_guard lock(m_mutex);
    for (auto& [tree, held] : m_held) {
        if (held.counted)
            tree->let_go();
        held.counted = false;
    }
    m_bytes = 0;
}

std::int64_t KeptTrees::bytes() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

TreeHold::TreeHold(const std::shared_ptr<KeptTrees>& engine, TreeAccount* tree)
    : m_engine(tree ? engine : nullptr), m_tree(tree) {
    if (m_engine)
        m_engine->hold(*m_tree);
}

TreeHold::~TreeHold() {
    if (m_engine)
        m_engine->release(*m_tree);
}

} // namespace chai
