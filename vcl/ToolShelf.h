#pragma once

#include <array>
#include <cstddef>

// Drawing values (pens, brushes, palettes) made once and handed out again for the same key, so
// that drawing with them again builds none; when all N are taken, the oldest gives way.
template <typename TKey, typename TTool, std::size_t N> class TToolShelf {
public:
    template <typename TMake> const TTool& Get(const TKey& key, TMake make) {
        for (std::size_t i = 0; i < used; ++i)
            if (keys[i] == key)
                return tools[i];
        const std::size_t slot = used < N ? used++ : next++ % N;
        keys[slot] = key;
        tools[slot] = make();
        return tools[slot];
    }

private:
    std::array<TKey, N> keys{};
    std::array<TTool, N> tools;
    std::size_t used = 0;
    std::size_t next = 0;
};
