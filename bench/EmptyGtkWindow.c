// SPDX-License-Identifier: MIT
// empty-gtk-window: the least a GTK 3 program does to show a 640 x 480 window of its own
// drawing (undecorated, painted red with Cairo, OpenGL left out as the stub leaves it
// out), for first-frame-x to time beside the stub.
#include <gtk/gtk.h>
#include <stdlib.h>

static gboolean PaintRed(GtkWidget* area, cairo_t* cr, gpointer unused) {
    (void)area;
    (void)unused;
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    return TRUE;
}

int main(int argc, char** argv) {
    setenv("GDK_GL", "disable", 0);
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    GtkWidget* area = gtk_drawing_area_new();
    g_signal_connect(area, "draw", G_CALLBACK(PaintRed), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
