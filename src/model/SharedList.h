#pragma once

#include <algorithm>
#include <atomic>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

namespace pictova {

// A list of values that copies in constant time: copies share the list and
// each element until one of them writes. Writing through a non-const access
// (operator[], at, front, back, a non-const iterator's element) first gives
// the list its own array of element pointers, then the touched element its
// own copy, so a changed layer in an undo step costs that layer alone.
//
// Reading never copies. A reference handed out for writing belongs to this
// list only until the list is copied: write through it before copying.
// Whether two elements held apart from their lists (SharedList::sharedAt)
// have equal values: at once when they are one element.
template <class T>
bool sameValue(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
  return a == b || (a && b && *a == *b);
}

template <class T>
class SharedList {
  using Slot = std::shared_ptr<T>;
  using Slots = std::vector<Slot>;

  template <bool Mutable>
  class Iterator {
    using SlotPointer = std::conditional_t<Mutable, Slot*, const Slot*>;

   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Mutable, T&, const T&>;
    using pointer = std::conditional_t<Mutable, T*, const T*>;

    Iterator() = default;
    explicit Iterator(SlotPointer slot) : slot_(slot) {}
    // A writing iterator also reads.
    template <bool Other>
      requires(Other && !Mutable)
    Iterator(const Iterator<Other>& other) : slot_(other.slot_) {}

    reference operator*() const {
      if constexpr (Mutable)
        return own(*slot_);
      else
        return **slot_;
    }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type offset) const { return *(*this + offset); }

    Iterator& operator++() { return ++slot_, *this; }
    Iterator operator++(int) { return Iterator(slot_++); }
    Iterator& operator--() { return --slot_, *this; }
    Iterator operator--(int) { return Iterator(slot_--); }
    Iterator& operator+=(difference_type offset) { return slot_ += offset, *this; }
    Iterator& operator-=(difference_type offset) { return slot_ -= offset, *this; }
    friend Iterator operator+(Iterator it, difference_type offset) { return it += offset; }
    friend Iterator operator+(difference_type offset, Iterator it) { return it += offset; }
    friend Iterator operator-(Iterator it, difference_type offset) { return it -= offset; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return a.slot_ - b.slot_;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.slot_ == b.slot_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.slot_ <=> b.slot_; }

   private:
    friend class SharedList;
    template <bool>
    friend class Iterator;
    SlotPointer slot_ = nullptr;
  };

 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = Iterator<true>;
  using const_iterator = Iterator<false>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  SharedList() = default;
  SharedList(std::initializer_list<T> values) : SharedList(values.begin(), values.end()) {}
  template <std::input_iterator Input>
  SharedList(Input first, Input last) {
    assign(first, last);
  }
  explicit SharedList(size_type count) { resize(count); }
  // Lists built as vectors (decoded, filtered, pasted) become shared lists.
  SharedList(const std::vector<T>& values) : SharedList(values.begin(), values.end()) {}
  SharedList(std::vector<T>&& values) {
    for (T& value : values) push_back(std::move(value));
  }

  size_type size() const { return slots_ ? slots_->size() : 0; }
  bool empty() const { return size() == 0; }

  const T& operator[](size_type index) const { return *(*slots_)[index]; }
  T& operator[](size_type index) { return own(writableSlots()[index]); }
  const T& at(size_type index) const { return *(*slots_)[checked(index)]; }
  T& at(size_type index) { return (*this)[checked(index)]; }
  const T& front() const { return (*this)[0]; }
  T& front() { return (*this)[0]; }
  const T& back() const { return (*this)[size() - 1]; }
  T& back() { return (*this)[size() - 1]; }

  const_iterator begin() const { return const_iterator(slots_ ? slots_->data() : nullptr); }
  const_iterator end() const { return begin() + difference_type(size()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  iterator begin() { return empty() ? iterator() : iterator(writableSlots().data()); }
  iterator end() { return begin() + difference_type(size()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }

  void push_back(const T& value) { writableSlots().push_back(std::make_shared<T>(value)); }
  void push_back(T&& value) { writableSlots().push_back(std::make_shared<T>(std::move(value))); }
  template <class... Arguments>
  T& emplace_back(Arguments&&... arguments) {
    return *writableSlots().emplace_back(
        std::make_shared<T>(std::forward<Arguments>(arguments)...));
  }
  void pop_back() { writableSlots().pop_back(); }

  iterator insert(const_iterator position, T value) {
    const difference_type index = position - cbegin();
    Slots& pointers = writableSlots();
    pointers.insert(pointers.begin() + index, std::make_shared<T>(std::move(value)));
    return begin() + index;
  }
  template <std::input_iterator Input>
  iterator insert(const_iterator position, Input first, Input last) {
    const difference_type index = position - cbegin();
    Slots added;
    for (; first != last; ++first) added.push_back(std::make_shared<T>(*first));
    Slots& pointers = writableSlots();
    pointers.insert(pointers.begin() + index, std::make_move_iterator(added.begin()),
                 std::make_move_iterator(added.end()));
    return begin() + index;
  }
  iterator erase(const_iterator position) { return erase(position, position + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    const difference_type from = first - cbegin(), to = last - cbegin();
    if (from == to) return begin() + from;
    Slots& pointers = writableSlots();
    pointers.erase(pointers.begin() + from, pointers.begin() + to);
    return begin() + from;
  }
  // Removes the elements `remove` holds for, reading them without copying.
  template <class Predicate>
  size_type eraseIf(Predicate remove) {
    const size_type before = size();
    if (std::none_of(std::as_const(*this).begin(), std::as_const(*this).end(), remove))
      return 0;
    std::erase_if(writableSlots(), [&](const Slot& slot) { return remove(std::as_const(*slot)); });
    return before - size();
  }
  // Calls `edit` with a writable element for each element `select` holds
  // for, reading the others without copying them.
  template <class Select, class Edit>
  void editWhere(Select select, Edit edit) {
    for (size_type index = 0; index < size(); ++index)
      if (select(std::as_const(*this)[index])) edit((*this)[index]);
  }
  template <std::input_iterator Input>
  void assign(Input first, Input last) {
    Slots pointers;
    for (; first != last; ++first) pointers.push_back(std::make_shared<T>(*first));
    slots_ = std::make_shared<Slots>(std::move(pointers));
  }
  void clear() { slots_.reset(); }
  void reserve(size_type count) { writableSlots().reserve(count); }
  void resize(size_type count) {
    Slots& pointers = writableSlots();
    if (count < pointers.size()) pointers.resize(count);
    while (pointers.size() < count) pointers.push_back(std::make_shared<T>());
  }

  // The element at `index` for a holder outside any list: while held, a
  // write through this list copies it first, so it reads as it is now.
  std::shared_ptr<const T> sharedAt(size_type index) const { return (*slots_)[index]; }
  // Appends `other`'s element at `index`, shared rather than copied.
  void appendShared(const SharedList& other, size_type index) {
    writableSlots().push_back((*other.slots_)[index]);
  }

  // Whether both lists are one shared list (a copy neither has written to).
  bool sharesListWith(const SharedList& other) const { return slots_ == other.slots_; }
  // Whether `other` holds this list's very element at `index`.
  bool sharesElementAt(const SharedList& other, size_type index) const {
    return index < size() && index < other.size() && (*slots_)[index] == (*other.slots_)[index];
  }
  // Whether `other` is as long and holds, place by place, this list's very
  // element or one that `alike` holds for; `alike` reads only the elements
  // the two lists do not share.
  template <class Alike>
  bool matchesInPlace(const SharedList& other, Alike alike) const {
    if (slots_ == other.slots_) return true;
    return std::equal(slotsBegin(), slotsEnd(), other.slotsBegin(), other.slotsEnd(),
                      [&](const Slot& x, const Slot& y) {
                        return x == y || alike(std::as_const(*x), std::as_const(*y));
                      });
  }
  // Calls `visit` with each element of this list that `other` does not
  // share, in this list's order. An edit leaves almost every element where
  // it was: those match in place, and only a few others are looked for
  // through the whole of `other` before it is hashed instead.
  template <class Visit>
  void forEachNotSharedWith(const SharedList& other, Visit visit) const {
    if (sharesListWith(other)) return;
    constexpr std::size_t fewElsewhere = 8;
    std::vector<const T*> elsewhere;
    for (std::size_t index = 0; index < size(); ++index) {
      const T& element = (*this)[index];
      if (index < other.size() && &element == &other[index]) continue;
      if (elsewhere.size() == fewElsewhere) return forEachNotSharedWithAny(other, visit);
      elsewhere.push_back(&element);
    }
    for (const T* element : elsewhere)
      if (std::none_of(other.begin(), other.end(), [&](const T& kept) { return &kept == element; }))
        visit(*element);
  }

  friend bool operator==(const SharedList& a, const SharedList& b) {
    return a.matchesInPlace(b, std::equal_to<T>());
  }
  friend bool operator==(const SharedList& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  template <class Visit>
  void forEachNotSharedWithAny(const SharedList& other, Visit visit) const {
    std::unordered_set<const T*> shared;
    for (const T& element : other) shared.insert(&element);
    for (const T& element : *this)
      if (!shared.contains(&element)) visit(element);
  }

  // A pointer nobody else holds may be written through; the fence orders the
  // write after the last reads of the copies that have since let it go.
  template <class Pointer>
  static bool isOwned(const Pointer& pointer) {
    if (pointer.use_count() != 1) return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
  }
  static T& own(Slot& slot) {
    if (!isOwned(slot)) slot = std::make_shared<T>(std::as_const(*slot));
    return *slot;
  }
  Slots& writableSlots() {
    if (!slots_)
      slots_ = std::make_shared<Slots>();
    else if (!isOwned(slots_))
      slots_ = std::make_shared<Slots>(*slots_);
    return *slots_;
  }
  size_type checked(size_type index) const {
    if (index >= size()) throw std::out_of_range("SharedList::at");
    return index;
  }
  typename Slots::const_iterator slotsBegin() const {
    return slots_ ? slots_->cbegin() : typename Slots::const_iterator();
  }
  typename Slots::const_iterator slotsEnd() const {
    return slots_ ? slots_->cend() : typename Slots::const_iterator();
  }

  std::shared_ptr<Slots> slots_;  // null while empty
};

}  // namespace pictova
