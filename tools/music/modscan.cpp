// Reads a tracker module for the music measures (measure.py); not part of the
// game's build. Compiled by measure.py with: g++ -O2 modscan.cpp -lopenmpt
//
//   modscan FILE render OUT [NAME...]  48 kHz stereo float32 to OUT; with names,
//                                      only instruments whose name starts with
//                                      one of them are heard
//   modscan FILE cells                 the module's facts and every non-empty
//                                      cell in the order of the order list
#include <libopenmpt/libopenmpt.hpp>
#include <libopenmpt/libopenmpt_ext.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Frames per second asked of the library, whatever rate the module's own samples have.
constexpr int Rate = 48000;

int Render(openmpt::module_ext& module, const char* out, const std::vector<std::string>& solo)
{
    // Without names nothing is muted and the whole module is heard.
    if (!solo.empty()) {
        auto* interactive = static_cast<openmpt::ext::interactive*>(module.get_interface(openmpt::ext::interactive_id));
        // Modules without instruments play their samples directly, so sample names and sample
        // indices take their place here.
        const bool instruments = module.get_num_instruments() > 0;
        const auto names = instruments ? module.get_instrument_names() : module.get_sample_names();
        for (std::size_t i = 0; i < names.size(); ++i) {
            bool heard = false;
            for (const auto& prefix : solo)
                heard = heard || names[i].rfind(prefix, 0) == 0;
            interactive->set_instrument_mute_status(static_cast<std::int32_t>(i), !heard);
        }
    }
    std::ofstream file(out, std::ios::binary);
    std::vector<float> buffer(2 * 4096);
    // A count of zero frames marks the end of the song. The last block may be short, so only the
    // frames delivered are written, at 8 bytes each: two channels of 4-byte floats. There is no
    // header, and one second takes 384000 bytes.
    while (const std::size_t frames = module.read_interleaved_stereo(Rate, 4096, buffer.data()))
        file.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(8 * frames));
    // Stream errors stick, so this one test covers a failed open as well as a write that failed
    // along the way.
    return file ? 0 : 1;
}

int Cells(openmpt::module& module)
{
    std::cout << "#type\t" << module.get_metadata("type") << "\n#duration\t" << module.get_duration_seconds()
              << "\n#channels\t" << module.get_num_channels() << "\n#warnings\t" << module.get_metadata("warnings").size()
              << '\n';
    const bool instruments = module.get_num_instruments() > 0;
    const auto names = instruments ? module.get_instrument_names() : module.get_sample_names();
    // Numbered from 1, as the cells refer to them; 0 in a cell means no instrument.
    for (std::size_t i = 0; i < names.size(); ++i)
        std::cout << "#instrument\t" << i + 1 << '\t' << names[i] << '\n';
    using C = openmpt::module;
    for (std::int32_t order = 0; order < module.get_num_orders(); ++order) {
        const std::int32_t pattern = module.get_order_pattern(order);
        // An order entry can be a marker instead of a pattern. Those are skipped without
        // renumbering, so the printed order positions may have gaps. A pattern listed twice is
        // printed twice.
        if (pattern >= module.get_num_patterns())
            continue;
        const std::int32_t rows = module.get_pattern_num_rows(pattern);
        std::cout << "#pattern\t" << order << '\t' << pattern << '\t' << rows << '\n';
        for (std::int32_t row = 0; row < rows; ++row)
            for (std::int32_t channel = 0; channel < module.get_num_channels(); ++channel) {
                // The library numbers the six commands 0 to 5, which serve as indices here and set
                // the column order: note, instrument, volume effect, effect, volume, parameter.
                int v[6];
                for (int c = C::command_note; c <= C::command_parameter; ++c)
                    v[c] = module.get_pattern_row_channel_command(pattern, row, channel, c);
                // Volume and parameter alone do not count as content, since they only qualify an
                // effect.
                if (v[C::command_note] || v[C::command_instrument] || v[C::command_volumeffect] || v[C::command_effect])
                    std::cout << order << '\t' << row << '\t' << channel << '\t' << v[0] << '\t' << v[1] << '\t'
                              << v[2] << '\t' << v[3] << '\t' << v[4] << '\t' << v[5] << '\n';
            }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: modscan FILE render OUT [NAME...] | modscan FILE cells\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    // The file is read whole because the module is built from memory.
    const std::vector<char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::ostringstream log;
    // The extended class is needed for muting in Render; Cells takes it as a plain module. Library
    // messages go into log, apart from the table on standard output.
    openmpt::module_ext module(data.data(), data.size(), log);
    const std::string mode = argv[2];
    // With no names both pointers are equal and the list is empty.
    if (mode == "render" && argc >= 4)
        return Render(module, argv[3], std::vector<std::string>(argv + 4, argv + argc));
    if (mode == "cells")
        return Cells(module);
    // An unknown mode, or render without OUT, ends with the same status as too few arguments.
    return 2;
}
