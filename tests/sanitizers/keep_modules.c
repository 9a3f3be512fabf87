/* Linked into programs that open the GL backend in the sanitizer build only. The system GL
 * driver keeps strings it strdup()s in its own static data and frees them never; when it is
 * unloaded at exit that memory becomes unreachable, and LeakSanitizer, which checks after
 * the unload, reports it without a usable stack. Keeping loaded modules mapped until the
 * process ends leaves that memory reachable, so what LeakSanitizer still reports is ours. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
