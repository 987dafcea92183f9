#pragma once

#include "JOXExtensions/NetworkClient/IObserver.h"

// Observer base of the multiplayer views: any number of change notices
// between two frames give one VRefresh at the next Update.
class CWidgetObserver : public IObserver {
public:
    CWidgetObserver() = default;
    ~CWidgetObserver() override;

    void VNotify() override { ++mChangeCount; }
    // Leaves the model watched so far first.
    void VSetModel(IModel* model) override;
    virtual void VUpdateLoop() {}
    virtual void VSetVisible(bool visible) { mVisible = visible; }
    virtual int VProcessCommand(int command);
    virtual int VProcessCommand(int command, int value);
    virtual int VProcessCommand(int command, char* text);
    virtual void VRefresh() = 0;

    // Called by the view's owner every frame.
    void Update();

    IModel* GetModel() const { return mModel; }
    bool IsVisible() const { return mVisible; }

private:
    IModel* mModel = nullptr;
    bool mVisible = false;
    int mRefreshedAt = -1;
    int mChangeCount = 0;
};
