// Added after the engine's glue, so the page's modules can import the factory it defines.
export default createTidora;
