#include "platform/win32/HookBinding.h"

namespace platform::win32 {

namespace {

template <typename Fn>
void BindOne(const ExportLookup& lookup, HookFunction function, Fn& target,
             std::vector<HookExport>& missing) {
    const HookExport& entry = ExportOf(function);
    void* address = lookup(entry.decoratedName.data());
    if (address == nullptr) {
        missing.push_back(entry);
        return;
    }
    target = reinterpret_cast<Fn>(address);
}

} // namespace

HookBinding HookBinding::Resolve(const ExportLookup& lookup) {
    HookBinding b;
    b.bound_ = true;
    BindOne(lookup, HookFunction::ScriptRegister, b.scriptRegister_, b.missing_);
    BindOne(lookup, HookFunction::ScriptUnregister, b.scriptUnregister_, b.missing_);
    BindOne(lookup, HookFunction::ScriptWait, b.scriptWait_, b.missing_);
    BindOne(lookup, HookFunction::KeyboardHandlerRegister, b.keyboardHandlerRegister_, b.missing_);
    BindOne(lookup, HookFunction::KeyboardHandlerUnregister, b.keyboardHandlerUnregister_,
            b.missing_);
    BindOne(lookup, HookFunction::NativeInit, b.nativeInit_, b.missing_);
    BindOne(lookup, HookFunction::NativePush64, b.nativePush64_, b.missing_);
    BindOne(lookup, HookFunction::NativeCall, b.nativeCall_, b.missing_);
    BindOne(lookup, HookFunction::GetGlobalPtr, b.getGlobalPtr_, b.missing_);
    BindOne(lookup, HookFunction::WorldGetAllPeds, b.worldGetAllPeds_, b.missing_);
    return b;
}

void HookBinding::ScriptRegister(HookModule module, ScriptMainFunction function) const {
    if (Complete())
        scriptRegister_(module, function);
}

void HookBinding::KeyboardHandlerRegister(KeyboardHandlerFunction handler) const {
    if (Complete())
        keyboardHandlerRegister_(handler);
}

void HookBinding::ScriptUnregister(HookModule module) const {
    if (scriptUnregister_ != nullptr)
        scriptUnregister_(module);
}

void HookBinding::KeyboardHandlerUnregister(KeyboardHandlerFunction handler) const {
    if (keyboardHandlerUnregister_ != nullptr)
        keyboardHandlerUnregister_(handler);
}

void HookBinding::ScriptWait(HookDword milliseconds) const {
    if (scriptWait_ != nullptr)
        scriptWait_(milliseconds);
}

void HookBinding::NativeInit(std::uint64_t hash) const {
    if (nativeInit_ != nullptr)
        nativeInit_(hash);
}

void HookBinding::NativePush64(std::uint64_t value) const {
    if (nativePush64_ != nullptr)
        nativePush64_(value);
}

std::uint64_t* HookBinding::NativeCall() const {
    if (nativeCall_ != nullptr)
        return nativeCall_();
    emptyResult_.fill(0);
    return emptyResult_.data();
}

std::uint64_t* HookBinding::GetGlobalPtr(int globalId) const {
    return getGlobalPtr_ != nullptr ? getGlobalPtr_(globalId) : nullptr;
}

int HookBinding::WorldGetAllPeds(int* peds, int capacity) const {
    return worldGetAllPeds_ != nullptr ? worldGetAllPeds_(peds, capacity) : 0;
}

} // namespace platform::win32
