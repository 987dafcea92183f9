#include "JOXExtensions/NetworkClient/CModel.h"

#include <algorithm>

#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/IObserver.h"

CModel::CModel() { CNetworkManager::sharedNetworkManager()->Register(this); }

CModel::~CModel() {
    CNetworkManager::sharedNetworkManager()->DeRegister(this);
    // Views that outlive their model must not reach back into it.
    std::vector<IObserver*> observers;
    observers.swap(mObservers);
    for (IObserver* observer : observers) observer->VSetModel(nullptr);
}

bool CModel::VInit() { return true; }

void CModel::VAttach(IObserver* observer) {
    if (!observer) return;
    observer->VSetModel(this);
    mObservers.push_back(observer);
    observer->VNotify();
}

void CModel::VDettach(IObserver* observer) {
    auto found = std::find(mObservers.begin(), mObservers.end(), observer);
    if (found == mObservers.end()) return;
    mObservers.erase(found);
    // A view detached from here must not keep pointing at this model.
    observer->VSetModel(nullptr);
}

int CModel::VProcessCommand(int) { return 0; }
int CModel::VProcessCommand(int, int) { return 0; }
int CModel::VProcessCommand(int, char*) { return 0; }
void CModel::VHandlePacket(CPacket*) {}
void CModel::VHandleReceivedPacket(CReceivedPacket*, CPacket*) {}

void CModel::NotifyAll() {
    // A view may leave while being told.
    const std::vector<IObserver*> observers = mObservers;
    for (IObserver* observer : observers) observer->VNotify();
}
