// The breadth-first search over the places a walking player reaches, shared by the map check and the
// autoplayer: a lattice of places one step apart, each with a few states (the items carried), searched
// right, left, up, down in that order from a start, with the way back to it from any place reached.
#pragma once
#include <vector>

// What a search needs to know of the level; every callback gets the context the caller passed.
struct WalkRules {
    void *context;
    // 1 when the step in direction dir (0 right, 1 left, 2 up, 3 down) from (x, y) leads somewhere,
    // that place in (*nx, *ny); the search keeps only places on its lattice.
    int (*move)(void *context, int x, int y, int dir, int *nx, int *ny);
    // The state once the place is reached: what the player carries after he picks up what lies there.
    // Null keeps the state as it is.
    int (*carry)(void *context, int x, int y, int state, int steps);
    // 1 ends the search at this place. Null searches everything reachable.
    int (*goal)(void *context, int x, int y, int state, int steps);
};

// The lattice and what the search found: the steps to every (place, state) and the way back.
struct WalkSearch {
    int x0, y0, step, cols, rows, states;
    std::vector<int> steps;            // -1 where the search never came
    std::vector<int> back;             // the entry the search came from; -1 at the start
    std::vector<signed char> dir_in;   // the direction of the step into the entry
    int found;                         // the entry where the goal held, or -1
};

// The index of place (x, y) with a state, or -1 off the lattice.
inline int walk_entry(const WalkSearch &w, int x, int y, int state)
{
    int dx = x - w.x0, dy = y - w.y0;
    if (dx < 0 || dy < 0 || dx % w.step || dy % w.step)
        return -1;
    int c = dx / w.step, r = dy / w.step;
    if (c >= w.cols || r >= w.rows)
        return -1;
    return (r * w.cols + c) * w.states + state;
}

// The place of an entry.
inline void walk_place(const WalkSearch &w, int entry, int *x, int *y)
{
    int pos = entry / w.states;
    *x = w.x0 + pos % w.cols * w.step;
    *y = w.y0 + pos / w.cols * w.step;
}

// Search from (sx, sy) in state 0 on the lattice the caller set in w; 1 when the goal was reached.
inline int walk_search(WalkSearch &w, int sx, int sy, const WalkRules &rules)
{
    if (w.cols < 0 || w.rows < 0)
        w.cols = w.rows = 0;
    size_t n = (size_t)w.cols * w.rows * w.states;
    w.steps.assign(n, -1);
    w.back.assign(n, -1);
    w.dir_in.assign(n, -1);
    w.found = -1;
    if (w.step < 1 || w.states < 1)
        return 0;
    int start = walk_entry(w, sx, sy, 0);
    if (start < 0)
        return 0;
    std::vector<int> queue;
    queue.push_back(start);
    w.steps[start] = 0;
    for (size_t head = 0; head < queue.size(); head++) {
        int e = queue[head], d = w.steps[e], state = e % w.states, x, y;
        walk_place(w, e, &x, &y);
        if (rules.carry)
            state = rules.carry(rules.context, x, y, state, d);
        if (rules.goal && rules.goal(rules.context, x, y, state, d)) {
            w.found = e;
            return 1;
        }
        for (int dir = 0; dir < 4; dir++) {
            int nx, ny;
            if (!rules.move(rules.context, x, y, dir, &nx, &ny))
                continue;
            int t = walk_entry(w, nx, ny, state);
            if (t < 0 || w.steps[t] >= 0)
                continue;
            w.steps[t] = d + 1;
            w.back[t] = e;
            w.dir_in[t] = (signed char)dir;
            queue.push_back(t);
        }
    }
    return 0;
}
