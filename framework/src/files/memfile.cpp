// Files in memory: the block and its growth are memfile_logic's; this side
// gives it the memory (the C run-time's, or a derived class's) and turns
// its faults into the framework's exceptions.
#include "afxarch.h"

#include <cstdlib>
#include <limits>

#include "framework/src/files/memfile_logic.h"

// Keeps a file's bytes in one memory block behind the CFile interface. Reads, writes, seeks and
// changes of length copy the members into an afx_memfile::Block, let the function of the same name
// work on that copy, and store back what it may have changed. m_bOwned says who frees the block:
// it is false for an attached buffer, and becomes true once growth has moved the file into memory
// from Alloc. Close, Abort, Attach and the destructor all let go of the block through
// ReleaseBlock.
IMPLEMENT_DYNAMIC(CMemFile, CFile)

// The file's memory as the logic asks for it: the virtual members, so that
// a derived class's allocation is used.
struct CMemFile::Memory : afx_memfile::Memory {
    explicit Memory(CMemFile& file) : m_file(file) {}
    unsigned char* Alloc(std::size_t nBytes) override { return m_file.Alloc(nBytes); }
    unsigned char* Realloc(unsigned char* p, std::size_t nBytes) override { return m_file.Realloc(p, nBytes); }
    void Free(unsigned char* p) override { m_file.Free(p); }

    CMemFile& m_file;
};

namespace {

// The result is a copy, so a change the logic makes to it reaches the file only when the caller
// stores it back in the members.
afx_memfile::Block BlockOf(BYTE* p, SIZE_T nSize, SIZE_T nCapacity, SIZE_T nPosition, SIZE_T nGrowBytes, bool bOwned)
{
    afx_memfile::Block block;
    block.p = p;
    block.nSize = nSize;
    block.nCapacity = nCapacity;
    block.nPosition = nPosition;
    block.nGrowBytes = nGrowBytes;
    block.bOwned = bOwned;
    return block;
}

void ThrowFault(afx_memfile::Fault fault)
{
    // The throwing calls do not return, so no case runs into the next; noMemory leaves the switch
    // for the throw below it.
    switch (fault) {
    case afx_memfile::Fault::none:
        return;
    case afx_memfile::Fault::cannotGrow:
        AfxThrowFileException(CFileException::diskFull);
    case afx_memfile::Fault::badSeek:
        AfxThrowFileException(CFileException::badSeek);
    case afx_memfile::Fault::noMemory:
        break;
    }
    AfxThrowMemoryException();
}

}  // namespace

CMemFile::CMemFile(UINT nGrowBytes)
    : m_lpBuffer(nullptr), m_nFileSize(0), m_nBufferSize(0), m_nPosition(0), m_nGrowBytes(nGrowBytes),
      m_bOwned(false)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes)
{
    // The delegated constructor has already cleared m_lpBuffer and m_bOwned, which Attach reads
    // through ReleaseBlock.
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    ReleaseBlock();
}

void CMemFile::ReleaseBlock()
{
    // A buffer that was attached and not outgrown is only let go of here; freeing it stays with
    // whoever passed it.
    if (m_bOwned && m_lpBuffer != nullptr)
        Free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_bOwned = false;
    m_nFileSize = m_nBufferSize = m_nPosition = 0;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    ReleaseBlock();
    // m_bOwned stays false from ReleaseBlock. With a 100-byte buffer, nGrowBytes 0 gives a file
    // 100 bytes long; nGrowBytes 64 gives an empty one that fills those 100 bytes first and,
    // needing 101, moves to a new block of 128.
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer != nullptr ? nBufferSize : 0;
    // A buffer that may not grow is the file as it is; one that may is
    // written from its start.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
}

BYTE* CMemFile::Detach()
{
    // The caller takes over the block, so it is forgotten without Free. m_nGrowBytes is kept, and
    // a later write can start a new block.
    BYTE* p = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_bOwned = false;
    m_nFileSize = m_nBufferSize = m_nPosition = 0;
    return p;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    afx_memfile::Block block =
        BlockOf(m_lpBuffer, m_nFileSize, m_nBufferSize, m_nPosition, m_nGrowBytes, m_bOwned);
    const std::size_t n = afx_memfile::Read(block, lpBuf, nCount);
    // A read changes nothing in the block but the position.
    m_nPosition = block.nPosition;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    afx_memfile::Block block =
        BlockOf(m_lpBuffer, m_nFileSize, m_nBufferSize, m_nPosition, m_nGrowBytes, m_bOwned);
    Memory memory(*this);
    const afx_memfile::Fault fault = afx_memfile::Write(block, memory, lpBuf, nCount);
    // A block that moved is the file's, whether or not the write then failed.
    m_lpBuffer = block.p;
    m_nBufferSize = block.nCapacity;
    m_bOwned = block.bOwned;
    m_nFileSize = block.nSize;
    m_nPosition = block.nPosition;
    // Thrown last, so that the members already match the block when the exception leaves.
    ThrowFault(fault);
}

void CMemFile::Flush() {}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    afx_memfile::Block block =
        BlockOf(m_lpBuffer, m_nFileSize, m_nBufferSize, m_nPosition, m_nGrowBytes, m_bOwned);
    // A bad seek throws here, before the position is stored, and the file stays where it was.
    ThrowFault(afx_memfile::Seek(block, lOff, static_cast<int>(nFrom)));
    m_nPosition = block.nPosition;
    return m_nPosition;
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    // Matters where SIZE_T is narrower than 64 bits: the cast below would otherwise cut the length
    // down to a small one.
    if (dwNewLen > std::numeric_limits<SIZE_T>::max())
        AfxThrowMemoryException();
    afx_memfile::Block block =
        BlockOf(m_lpBuffer, m_nFileSize, m_nBufferSize, m_nPosition, m_nGrowBytes, m_bOwned);
    Memory memory(*this);
    const afx_memfile::Fault fault = afx_memfile::SetLength(block, memory, static_cast<std::size_t>(dwNewLen));
    m_lpBuffer = block.p;
    m_nBufferSize = block.nCapacity;
    m_bOwned = block.bOwned;
    m_nFileSize = block.nSize;
    m_nPosition = block.nPosition;
    ThrowFault(fault);
}

void CMemFile::Close()
{
    ReleaseBlock();
}

void CMemFile::Abort()
{
    ReleaseBlock();
}

BYTE* CMemFile::Alloc(SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::malloc(nBytes));
}

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes)
{
    return static_cast<BYTE*>(std::realloc(lpMem, nBytes));
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}
