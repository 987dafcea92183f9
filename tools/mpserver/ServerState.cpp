#include "ServerState.h"

#include <algorithm>

bool ServerRoom::Has(PeerKey key) const { return std::find(players.begin(), players.end(), key) != players.end(); }

bool ServerRoom::IsPending(PeerKey key) const {
    return std::find(pending.begin(), pending.end(), key) != pending.end();
}

void ServerRoom::Drop(PeerKey key) {
    players.erase(std::remove(players.begin(), players.end(), key), players.end());
    pending.erase(std::remove(pending.begin(), pending.end(), key), pending.end());
}

void ScoreTable::Submit(const std::string& player, const std::string& seat, unsigned score, unsigned short level) {
    auto found = mRows.find(player);
    if (found != mRows.end()) {
        ScoreRow& row = found->second;
        if (score > row.score) {
            row.score = score;
            row.order = mNextOrder++;
        }
        row.level = std::max(row.level, level);
        row.seat = seat;
        return;
    }
    if (static_cast<int>(mRows.size()) >= mCapacity) {
        auto lowest = std::min_element(mRows.begin(), mRows.end(),
                                       [](const auto& a, const auto& b) { return a.second.score < b.second.score; });
        if (lowest->second.score >= score) return;
        mRows.erase(lowest);
    }
    mRows.emplace(player, ScoreRow{player, seat, score, level, mNextOrder++});
}

const ScoreRow* ScoreTable::Find(const std::string& player) const {
    auto found = mRows.find(player);
    return found == mRows.end() ? nullptr : &found->second;
}

std::vector<const ScoreRow*> ScoreTable::Top(int count) const {
    std::vector<const ScoreRow*> rows;
    rows.reserve(mRows.size());
    for (const auto& entry : mRows) rows.push_back(&entry.second);
    const auto better = [](const ScoreRow* a, const ScoreRow* b) {
        return a->score != b->score ? a->score > b->score : a->order < b->order;
    };
    const size_t keep = std::min(rows.size(), static_cast<size_t>(count < 0 ? 0 : count));
    std::partial_sort(rows.begin(), rows.begin() + static_cast<long>(keep), rows.end(), better);
    rows.resize(keep);
    return rows;
}

void ChatHistory::Add(const std::string& player, const std::string& message) {
    if (mCapacity <= 0) return;
    if (static_cast<int>(mLines.size()) >= mCapacity) mLines.pop_front();
    mLines.push_back(ChatLine{player, message});
}
