// Packing and unpacking a datagram-sized stream: a header and a handful of
// application records mixing aligned and unaligned fields and texts, the way
// the transport and the packets use one stream per message, reused.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "net/transport/CBitStream.h"

namespace {

constexpr int kRecords = 6;
const char* const kSender = "player-0042";
const char* const kText = "see you in room 7 after this level, bring the key and the shuffle";

void PackRecord(CBitStream& s, int i) {
    s.Write(37);                              // packet id
    s.Write(static_cast<unsigned short>(3));  // application id
    s.WriteString(kSender);
    s.WriteString(kText);
    s.Write(static_cast<unsigned int>(1700000000 + i));
    s.WriteFlag(true);
    s.WriteFlag(i % 2 == 0);
    s.WriteInt(static_cast<unsigned>(i * 5), 7);
    s.WriteSignedInt(-i * 100, 12);
    s.Write(123456 + i);  // unaligned from here on
    s.Write(static_cast<short>(-i));
}

void PackDatagram(CBitStream& s) {
    s.Reset();
    s.Write(kRecords);
    for (int i = 0; i < kRecords; ++i) PackRecord(s, i);
    s.SetMaxReadBytePosition(s.GetBytePosition());
}

// Reads a datagram back; returns a checksum so nothing is optimised away.
long UnpackDatagram(CBitStream& s) {
    s.SetBytePosition(0);
    int records = 0;
    s.Read(&records);
    long sum = 0;
    for (int i = 0; i < records; ++i) {
        int id = 0, score = 0;
        unsigned short app = 0;
        unsigned stamp = 0;
        short small = 0;
        s.Read(&id);
        s.Read(&app);
        sum += static_cast<long>(std::strlen(s.ReadString()));
        sum += static_cast<long>(std::strlen(s.ReadString()));
        s.Read(&stamp);
        sum += s.ReadFlag() + s.ReadFlag();
        sum += s.ReadInt(7);
        sum += s.ReadSignedInt(12);
        s.Read(&score);
        s.Read(&small);
        sum += id + app + stamp + score + small;
    }
    return sum;
}

void BM_PackDatagram(benchmark::State& state) {
    CBitStream stream;
    const unsigned storage = stream.GetByteBuffer().GetBufferSize();
    for (auto _ : state) {
        PackDatagram(stream);
        benchmark::DoNotOptimize(stream.GetBytePtr());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * stream.GetBytePosition());
    state.counters["datagram_bytes"] = stream.GetBytePosition();
    state.counters["storage_growth_bytes"] = stream.GetByteBuffer().GetBufferSize() - storage;
}
BENCHMARK(BM_PackDatagram);

void BM_UnpackDatagram(benchmark::State& state) {
    CBitStream stream;
    PackDatagram(stream);
    const long expected = UnpackDatagram(stream);
    long sum = 0;
    for (auto _ : state) {
        sum = UnpackDatagram(stream);
        benchmark::DoNotOptimize(sum);
    }
    if (sum != expected || stream.IsError()) state.SkipWithError("datagram read back differently");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * stream.GetMaxReadBytePosition());
    state.counters["text_scratch_bytes"] = stream.GetByteBuffer().GetStringScratchSize();
}
BENCHMARK(BM_UnpackDatagram);

// A 1 KB block written and read at a byte boundary (whole-byte copies) and
// one bit off it (bit by bit).
void BM_BlockRoundTrip(benchmark::State& state) {
    const unsigned offset = static_cast<unsigned>(state.range(0));
    std::vector<unsigned char> block(1024, 0x5A), back(1024);
    CBitStream stream;
    for (auto _ : state) {
        stream.Reset();
        stream.WriteInt(0, static_cast<unsigned char>(offset));
        stream.Write(static_cast<unsigned>(block.size()), block.data());
        stream.SetBytePosition(0);
        stream.ReadInt(static_cast<unsigned char>(offset));
        stream.Read(static_cast<unsigned>(back.size()), back.data());
        benchmark::DoNotOptimize(back.data());
    }
    if (back != block) state.SkipWithError("block read back differently");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * 1024);
}
BENCHMARK(BM_BlockRoundTrip)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
