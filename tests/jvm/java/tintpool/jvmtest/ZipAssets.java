package tintpool.jvmtest;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Enumeration;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.TreeSet;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;
import tintpool.engine.EngineAssets;

/**
 * The application package's assets as an Android host's asset manager serves
 * them: from a zip file, as the package holds them, through java.util.zip.
 */
final class ZipAssets implements EngineAssets, AutoCloseable {
    private final ZipFile zip;

    ZipAssets(Path file) throws IOException {
        zip = new ZipFile(file.toFile());
    }

    /**
     * Packs folders into one zip, as a package build does: the asset root,
     * then an installation's folders laid over it (a later file of the same
     * name wins).
     */
    static Path pack(List<Path> folders, Path zipFile) throws IOException {
        Map<String, Path> files = new TreeMap<>();
        for (Path folder : folders) {
            try (Stream<Path> walk = Files.walk(folder)) {
                walk.filter(Files::isRegularFile).forEach(path -> {
                    String name = folder.relativize(path).toString().replace(File.separatorChar, '/');
                    files.put(name, path);
                });
            }
        }
        Files.createDirectories(zipFile.getParent());
        try (ZipOutputStream out = new ZipOutputStream(Files.newOutputStream(zipFile))) {
            for (Map.Entry<String, Path> file : files.entrySet()) {
                out.putNextEntry(new ZipEntry(file.getKey()));
                Files.copy(file.getValue(), out);
                out.closeEntry();
            }
        }
        return zipFile;
    }

    @Override
    public long size(String name) {
        ZipEntry entry = name == null ? null : zip.getEntry(name);
        return entry == null || entry.isDirectory() ? -1 : entry.getSize();
    }

    @Override
    public byte[] read(String name) {
        ZipEntry entry = name == null ? null : zip.getEntry(name);
        if (entry == null || entry.isDirectory()) return null;
        try (InputStream in = zip.getInputStream(entry)) {
            return in.readAllBytes();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    @Override
    public String[] list(String folder) {
        String prefix = folder == null || folder.isEmpty() ? "" : folder.endsWith("/") ? folder : folder + "/";
        TreeSet<String> names = new TreeSet<>();
        for (Enumeration<? extends ZipEntry> entries = zip.entries(); entries.hasMoreElements();) {
            String name = entries.nextElement().getName();
            if (!name.startsWith(prefix) || name.length() == prefix.length()) continue;
            String rest = name.substring(prefix.length());
            int slash = rest.indexOf('/');
            names.add(slash < 0 ? rest : rest.substring(0, slash));
        }
        return names.toArray(new String[0]);
    }

    /** The top-level folders, as JOXUtil lists them. */
    String[] folders() {
        TreeSet<String> names = new TreeSet<>();
        for (String name : list("")) {
            if (size(name) < 0) names.add(name);
        }
        return names.toArray(new String[0]);
    }

    @Override
    public void close() throws IOException {
        zip.close();
    }
}
