// A list of callbacks told of one kind of event, each kept while its Subscription lives: the way a
// writer tells its readers instead of the readers asking every frame. Main thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fh {

// Ends its listener's place in the list when it goes (or on reset()); safe to outlive the list.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this == &other) return *this;
        reset();
        list_ = std::move(other.list_);
        cancel_ = other.cancel_;
        id_ = other.id_;
        other.cancel_ = nullptr;
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset() {
        if (auto list = list_.lock(); list && cancel_) cancel_(list.get(), id_);
        list_.reset();
        cancel_ = nullptr;
    }
    bool active() const { return cancel_ && !list_.expired(); }

private:
    template <class...>
    friend class Listeners;
    Subscription(std::weak_ptr<void> list, void (*cancel)(void*, int), int id)
        : list_(std::move(list)), cancel_(cancel), id_(id) {}
    std::weak_ptr<void> list_;
    void (*cancel_)(void*, int) = nullptr;
    int id_ = 0;
};

template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    [[nodiscard]] Subscription add(Callback callback) {
        const int id = state_->next++;
        state_->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(callback)}));
        return Subscription(state_, &cancel, id);
    }

    // Tells every listener added before the call, in the order added. One that an earlier listener
    // removed meanwhile is not told; one added meanwhile hears the next event.
    void notify(Args... args) const {
        const auto entries = state_->entries;
        for (const auto& e : entries)
            if (e->live) e->callback(args...);
    }

    bool empty() const { return state_->entries.empty(); }

private:
    struct Entry {
        int id = 0;
        Callback callback;
        bool live = true;
    };
    struct State {
        int next = 1;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    static void cancel(void* state, int id) {
        auto& entries = static_cast<State*>(state)->entries;
        auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
        if (it == entries.end()) return;
        (*it)->live = false;
        entries.erase(it);
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace fh
