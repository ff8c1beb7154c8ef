#pragma once
// What the fuzz targets share: the Chinese resource set of the build tree (its double-byte code
// page decodes the file texts) and a parameter store of the test installation's "PARAM.DAT".
#include "ParamStore.h"
#include "ResourceSet.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline void LoadFuzzResources()
{
    if (!ResourceSet::Load(QStringLiteral(K740_FUZZ_BUILD_DIR "/ResDll-zh.rcc")))
        std::abort();
}

inline const CParamStore& FuzzStore()
{
    static const CParamStore store = [] {
        CParamStore s;
        s.LoadParamDefinitions(QStringLiteral(K740_FUZZ_FIXTURES "/PARAM.DAT"));
        s.LoadMotorParams(QStringLiteral(K740_FUZZ_FIXTURES "/K740MOTORPARAM.DAT"));
        if (s.m_groups.empty())
            std::abort();
        return s;
    }();
    return store;
}
