// How the engine's per-node bookkeeping grows with a subtree: a layer of N
// nodes, each running an action and a timer as a board's cells do during
// the deal, leaves the running scene, enters it again, is paused and
// resumed node by node, and has every node's action stopped one by one;
// and one node stops many actions of its own.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "support/BusyScene.h"
#include "support/Growth.h"

namespace {

using namespace engine;

struct Subtree {
    Scene* scene;
    Layer* layer;
    std::vector<Action*> actions;
};

Subtree buildSubtree(long nodes) {
    bench::resetDirector();
    Subtree built{Scene::create(), Layer::create(), {}};
    for (long i = 0; i < nodes; ++i) {
        Node* cell = Node::create();
        built.layer->addChild(cell);
        built.actions.push_back(cell->runAction(MoveBy::create(100, Vec2(1, 0))));
        cell->schedule([](float) {}, "tick", 1);
    }
    built.scene->addChild(built.layer);
    Director::getInstance()->runWithScene(built.scene);
    Director::getInstance()->mainLoop();
    return built;
}

void tearDown() {
    Director::getInstance()->reset();
    AutoreleasePool::shared().drain();
}

void forEachNode(Node* node, void (Node::*call)()) {
    (node->*call)();
    for (Node* child : node->getChildren()) forEachNode(child, call);
}

void BM_SubtreeGrowth(benchmark::State& state) {
    bench::measureGrowth(state, 8192, 32768, [](long nodes, bench::Stopwatch& watch) {
        Subtree subtree = buildSubtree(nodes);
        subtree.layer->retain();
        watch.start();
        subtree.layer->removeFromParentAndCleanup(false);
        subtree.scene->addChild(subtree.layer);
        forEachNode(subtree.layer, &Node::pause);
        forEachNode(subtree.layer, &Node::resume);
        watch.stop();
        subtree.layer->release();
        tearDown();
    });
}
BENCHMARK(BM_SubtreeGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RemoveActionGrowth(benchmark::State& state) {
    bench::measureGrowth(state, 8192, 32768, [](long nodes, bench::Stopwatch& watch) {
        Subtree subtree = buildSubtree(nodes);
        const std::vector<Node*>& cells = subtree.layer->getChildren();
        watch.start();
        for (size_t i = 0; i < cells.size(); ++i) cells[i]->stopAction(subtree.actions[i]);
        watch.stop();
        tearDown();
    });
}
BENCHMARK(BM_RemoveActionGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One node running N actions has them stopped one by one, the latest first:
// each stop costs the same however many actions the node runs.
void BM_RemoveActionOfBusyNodeGrowth(benchmark::State& state) {
    bench::measureGrowth(state, 2048, 8192, [](long actions, bench::Stopwatch& watch) {
        bench::resetDirector();
        Scene* scene = Scene::create();
        Node* busy = Node::create();
        scene->addChild(busy);
        Director::getInstance()->runWithScene(scene);
        std::vector<Action*> started;
        for (long i = 0; i < actions; ++i) started.push_back(busy->runAction(MoveBy::create(100, Vec2(1, 0))));
        watch.start();
        for (size_t i = started.size(); i-- > 0;) busy->stopAction(started[i]);
        watch.stop();
        tearDown();
    });
}
BENCHMARK(BM_RemoveActionOfBusyNodeGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
