// OPTJOIN: the merge's plain token index (7 bytes per token) becomes the block-coded
// XrefNdx.Dat of the reader, one record per 32 tokens of a front-coding block and a packed
// block of their verse lists; Tokens.Dat becomes the front-coded suffixes; XrefNdxS.Dat is
// compressed.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "builder/buffered_files.h"
#include "builder/builder_run.h"
#include "builder/column_compression.h"
#include "store/core/bytes.h"

namespace versara {

namespace {

constexpr size_t kIndexRecord = 7;  // the merge's index record
constexpr size_t kFrontBlock = 35;  // 3-byte suffix offset, 32 codes
constexpr int kTokensPerBlock = 32;
constexpr int kMaxPrefix = 7;
constexpr int64_t kMaxTokens = 65536;  // the header counts tokens in 16 bits

// Splits the merge's index into its three columns.
bool SplitIndex(BuilderRun& run, const std::string& index_path) {
  IoLib& io = run.store.io;
  std::vector<uint8_t> index;
  if (!ReadWholeFile(io, index_path, index)) {
    run.LogLine("Unable to Open file XrefNdx.Dat");
    return false;
  }
  const size_t n = index.size() / kIndexRecord;
  std::vector<uint8_t> columns[3];
  columns[0].reserve(3 * n);
  columns[1].reserve(n);
  columns[2].reserve(3 * n);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* r = &index[i * kIndexRecord];
    columns[0].insert(columns[0].end(), r, r + 3);
    columns[1].push_back(r[3]);
    columns[2].insert(columns[2].end(), r + 4, r + 7);
  }
  const char* names[3] = {"IXA.DAT", "IXB.DAT", "IXC.DAT"};
  for (int c = 0; c < 3; ++c) {
    IoFile* file = nullptr;
    if (!io.VBOpen(run.working_folder + names[c], io_kind::kBinaryCreate, file)) {
      run.LogLine(std::string("Unable to Open Output file ") + names[c]);
      return false;
    }
    bool ok = PutAll(io, file, columns[c].data(), columns[c].size());
    if (io.VBClose(file) != 0) ok = false;
    if (!ok) {
      run.LogLine(std::string("Disk Full for file ") + names[c]);
      return false;
    }
  }
  return true;
}

size_t SharedPrefix(const std::string& previous, const std::string& token) {
  const size_t limit = std::min({previous.size(), token.size(), size_t(kMaxPrefix)});
  size_t p = 0;
  while (p < limit && previous[p] == token[p]) ++p;
  return p;
}

// The front coding's inputs: the token lengths (IXB.DAT, negative for a capitalised
// token), the compressed offset column (IXC.OPT) and the tokens themselves (TOKENS.DAT).
struct TokenInputs {
  std::vector<uint8_t> lengths, offsets, tokens;
};

bool ReadTokenInputs(BuilderRun& run, TokenInputs& in) {
  IoLib& io = run.store.io;
  if (!ReadWholeFile(io, run.working_folder + "IXB.DAT", in.lengths)) {
    run.LogLine("OptTok Unable to Open file IXB.DAT");
    return false;
  }
  if (!ReadWholeFile(io, run.working_folder + "IXC.OPT", in.offsets)) {
    run.LogLine("OptTok Unable to Open file IXC.OPT");
    return false;
  }
  if (!ReadWholeFile(io, run.destination_folder + "TOKENS.DAT", in.tokens)) {
    run.LogLine("OptTok Unable to Open file TOKENS.DAT");
    return false;
  }
  return true;
}

// The tokens should come in order; the first slip is let pass, later ones are logged.
class SequenceCheck {
 public:
  void Check(BuilderRun& run, const std::string& token) {
    if (token < previous_) {
      if (tolerated_) run.LogLine("OptTok - Sequence Error at " + token + " " + previous_);
      tolerated_ = true;
    }
    previous_ = token;
  }

 private:
  std::string previous_;
  bool tolerated_ = false;
};

// The blocks of IXE.OPT as they are filled: the first is the head of IXC.OPT, each later
// one the offset of its first suffix and a code byte per token.
class FrontBlocks {
 public:
  FrontBlocks(BuilderRun& run, BufferedWriter& blocks, const std::vector<uint8_t>& offsets)
      : run_(run), blocks_(blocks) {
    std::copy_n(offsets.begin(), kFrontBlock, block_.begin());
  }

  bool Write() {
    pending_ = false;
    largest_ = std::max(largest_, block_bytes_);
    if (blocks_.Put(block_.data(), block_.size())) return true;
    run_.LogLine("OptTok Out of Disk Space writing IXE.OPT");
    return false;
  }
  void Start(size_t first_suffix) {
    block_.fill(0);
    bytes::Put24(block_.data(), uint32_t(first_suffix));
    block_bytes_ = 0;
    pending_ = true;
  }
  void Add(int slot, size_t prefix, size_t suffix) {
    block_[3 + size_t(slot)] = uint8_t(prefix * 32 + suffix);
    block_bytes_ += suffix;
  }
  bool pending() const { return pending_; }
  // The most suffix bytes of one block.
  size_t largest() const { return largest_; }

 private:
  BuilderRun& run_;
  BufferedWriter& blocks_;
  std::array<uint8_t, kFrontBlock> block_{};
  bool pending_ = true;
  size_t block_bytes_ = 0;
  size_t largest_ = 0;
};

// Front codes the tokens, suffixes into `suffixes` and blocks into `blocks`; `largest` is
// the most suffix bytes of one block.
bool FrontCode(BuilderRun& run, const TokenInputs& in, BufferedWriter& suffixes,
               BufferedWriter& blocks, size_t& largest) {
  const std::vector<uint8_t>& offsets = in.offsets;
  FrontBlocks block(run, blocks, offsets);
  size_t at_offsets = kFrontBlock, at_lengths = 0, at_tokens = 0;
  std::string previous;
  SequenceCheck sequence;
  const bool fold = !run.record.IsCaseSensitive();
  const CharTables& tables = run.store.versions.state().tables;

  for (int k = 0;; ++k) {
    if (k % kTokensPerBlock == 0) {
      if (!block.Write()) return false;
      if (at_offsets + 3 > offsets.size()) break;
      at_offsets += 3;
      block.Start(suffixes.written());
      previous.clear();
    }
    if (at_lengths >= in.lengths.size() || at_offsets >= offsets.size()) break;
    const int8_t signed_length = int8_t(in.lengths[at_lengths++]);
    const size_t length = offsets[at_offsets++];
    if (at_tokens + length > in.tokens.size()) {
      run.LogLine("OptTok End of File Reading TOKENS.DAT");
      return false;
    }
    std::string token(reinterpret_cast<const char*>(&in.tokens[at_tokens]), length);
    at_tokens += length;
    if (length == 0) break;  // the closing empty token
    sequence.Check(run, token);

    if (fold && signed_length < 0) token[0] = char(tables.lower[uint8_t(token[0])]);
    const size_t p = SharedPrefix(previous, token);
    const size_t q = token.size() - p;
    if (!suffixes.Put(token.data() + p, q)) {
      run.LogLine("OptTok Out of Disk Space writing TOKENS.OPT");
      return false;
    }
    block.Add(k % kTokensPerBlock, p, q);
    previous = std::move(token);
  }
  if (block.pending() && !block.Write()) return false;
  largest = block.largest();
  return true;
}

// The header of IXE.OPT: layout 2, block size 35 and the token work size in 16-bit words.
bool WriteFrontHeader(BuilderRun& run, const std::string& path, size_t largest) {
  IoLib& io = run.store.io;
  IoFile* file = nullptr;
  if (!io.VBOpen(path, io_kind::kBinaryUpdate, file)) {
    run.LogLine("OptTok Unable to Open File IXE.OPT");
    return false;
  }
  uint8_t header[7];
  int count = int(sizeof header);
  if (!io.VBGetBlock(file, header, count) || count != int(sizeof header)) {
    io.VBClose(file);
    run.LogLine("OptTok End of File Reading IXE.OPT");
    return false;
  }
  header[0] = 2;
  header[1] = uint8_t(kFrontBlock);
  bytes::Put16(header + 5, uint16_t((largest + 1) / 2));
  bool ok = io.VBSeek(file, 0) && io.VBPutBlock(file, header, sizeof header);
  if (io.VBClose(file) != 0) ok = false;
  if (!ok) {
    run.LogLine("OptTok Unable to update Index for IXE.OPT");
    return false;
  }
  return true;
}

// Front coding of the tokens into TOKENS.OPT (destination) and IXE.OPT (working): one
// block per 32 tokens with the offset of its first suffix and a code byte per token,
// prefix length x 32 + suffix length. Every block starts from the empty word, as the
// reader decodes it.
bool OptimiseTokens(BuilderRun& run) {
  IoLib& io = run.store.io;
  const std::string blocks_path = run.working_folder + "IXE.OPT";
  run.LogLine("Optimizing Tokens");
  TokenInputs in;
  if (!ReadTokenInputs(run, in)) return false;
  BufferedWriter suffixes(io), blocks(io);
  if (!suffixes.Create(run.destination_folder + "TOKENS.OPT")) {
    run.LogLine("OptTok Unable to Open file TOKENS.OPT");
    return false;
  }
  if (!blocks.Create(blocks_path)) {
    run.LogLine("OptTok Unable to Open file IXE.OPT");
    return false;
  }
  // The token lengths are the byte deltas of the compressed offset column (Opt 08).
  if (in.offsets.size() < kFrontBlock || in.offsets[1] != column_block::kOpt08) {
    run.LogLine("OptTok End of File Reading IXC.OPT");
    return false;
  }
  size_t largest = 0;
  if (!FrontCode(run, in, suffixes, blocks, largest)) return false;
  if (!suffixes.Close()) {
    run.LogLine("OptTok Out of Disk Space writing TOKENS.OPT");
    return false;
  }
  if (!blocks.Close()) {
    run.LogLine("OptTok Out of Disk Space writing IXE.OPT");
    return false;
  }
  if (!WriteFrontHeader(run, blocks_path, largest)) return false;
  run.LogLine("Optimizing Tokens - Finished");
  return true;
}

// XrefNdx.New: the front-coding header with the verse-list block size and the number of
// tokens, the verse-list header, then per 32 tokens the front-coding block and the
// verse-list block.
bool Join(BuilderRun& run, int64_t merge_index_size) {
  IoLib& io = run.store.io;
  const std::string& work = run.working_folder;
  std::vector<uint8_t> lists, fronts;
  if (!ReadWholeFile(io, work + "IXA.OPT", lists)) {
    run.LogLine("Unable to Open Output file IXA.OPT");
    return false;
  }
  if (!ReadWholeFile(io, work + "IXC.OPT", fronts)) {
    run.LogLine("Unable to Open Output file IXC.OPT");
    return false;
  }
  BufferedWriter out(io);
  if (!out.Create(run.destination_folder + "XrefNdx.New")) {
    run.LogLine("Unable to Open Output file XrefNdx.New");
    return false;
  }
  const int64_t tokens = std::max<int64_t>(merge_index_size / int64_t(kIndexRecord) - 1, 0);
  if (tokens >= kMaxTokens) {
    run.LogLine("XrefNdx file > 64K - " + std::to_string(tokens));
    return false;
  }
  if (lists.size() < size_t(column_block::kOpt12)) {
    run.LogLine("Premature EndofFile on IXA.OPT");
    return false;
  }
  const int list_block = lists[1];
  if (list_block != column_block::kOpt12 && list_block != column_block::kOpt16) {
    run.LogLine("OPTJOIN - Index Cross Reference List too Small " + std::to_string(list_block));
    return false;
  }
  if (fronts.size() < kFrontBlock) {
    run.LogLine("Premature EndofFile on IXC.OPT");
    return false;
  }
  if (lists.size() < size_t(list_block)) {
    run.LogLine("Premature EndofFile on IXA.OPT");
    return false;
  }
  std::array<uint8_t, kFrontBlock> header{};
  std::copy_n(fronts.begin(), kFrontBlock, header.begin());
  header[2] = uint8_t(list_block);
  bytes::Put16(&header[3], uint16_t(tokens));
  out.Put(header.data(), header.size());
  out.Put(lists.data(), size_t(list_block));
  for (size_t a = size_t(list_block), c = kFrontBlock;
       a + size_t(list_block) <= lists.size() && c + kFrontBlock <= fronts.size();
       a += size_t(list_block), c += kFrontBlock) {
    out.Put(&fronts[c], kFrontBlock);
    out.Put(&lists[a], size_t(list_block));
  }
  if (!out.Close()) {
    run.LogLine("Disk File Writing File  XREFNDX.NEW");
    return false;
  }
  return true;
}

// The new file takes the place of the old one, when there is a new one.
bool Replace(BuilderRun& run, const std::string& old_file, const std::string& new_file) {
  IoLib& io = run.store.io;
  if (!io.FileExists(new_file)) return true;
  io.DeleteFile(old_file);
  if (io.RenameFile(new_file, old_file)) return true;
  run.LogLine("Unable to Rename " + new_file);
  return false;
}

}  // namespace

bool BuilderRun::OptJoin() {
  IoLib& io = store.io;
  const std::string& dest = destination_folder;
  const std::string& work = working_folder;
  const std::string index_path = dest + "XrefNdx.Dat";
  if (!SplitIndex(*this, index_path)) return false;
  const int64_t merge_index_size = io.FileSizeOf(index_path);
  if (io.FileExists(dest + "XrefNdxS.Dat") &&
      !CompressColumn(*this, ColumnKind::kNarrow, dest + "XrefNdxS.Dat", dest + "XREFNDXS.OPT"))
    return false;
  if (!CompressColumn(*this, ColumnKind::kWide, work + "IXA.DAT", work + "IXA.OPT")) return false;
  if (!CompressColumn(*this, ColumnKind::kNarrow, work + "IXC.DAT", work + "IXC.OPT")) return false;
  if (!OptimiseTokens(*this)) return false;
  if (io.FileExists(work + "IXE.OPT") && !Replace(*this, work + "IXC.OPT", work + "IXE.OPT"))
    return false;
  if (!Join(*this, merge_index_size)) return false;
  if (!Replace(*this, dest + "XREFNDXS.DAT", dest + "XREFNDXS.OPT") ||
      !Replace(*this, dest + "XREFNDX.DAT", dest + "XREFNDX.NEW") ||
      !Replace(*this, dest + "TOKENS.DAT", dest + "TOKENS.OPT"))
    return false;
  io.DeleteFile(dest + "XREFNDX.OPT");
  io.DeleteFiles(work + "IX*.*");
  return true;
}

}  // namespace versara
