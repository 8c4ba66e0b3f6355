// The stand-in's routes and store grow here with the services that call them.
