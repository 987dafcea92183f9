#include "JOXExtensions/NetworkClient/CWidgetObserver.h"

#include "JOXExtensions/NetworkClient/IModel.h"

CWidgetObserver::~CWidgetObserver() {
    if (mModel) mModel->VDettach(this);
}

void CWidgetObserver::VSetModel(IModel* model) {
    // Forgotten before leaving, so the model's detach telling this view
    // again finds nothing to leave.
    IModel* previous = mModel;
    mModel = nullptr;
    if (previous) previous->VDettach(this);
    mModel = model;
}

int CWidgetObserver::VProcessCommand(int) { return 0; }
int CWidgetObserver::VProcessCommand(int, int) { return 0; }
int CWidgetObserver::VProcessCommand(int, char*) { return 0; }

void CWidgetObserver::Update() {
    VUpdateLoop();
    if (mChangeCount == mRefreshedAt) return;
    mRefreshedAt = mChangeCount;
    VRefresh();
}
